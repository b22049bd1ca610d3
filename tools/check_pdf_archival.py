#!/usr/bin/env python3
"""Checks a PDF the module wrote against the PDF/A-2u rules that matter for it, with tools we did
not write: qpdf --check, a Ghostscript re-render that stops at any warning, pdfinfo -meta, and a
structural check over qpdf --json (fonts embedded, every glyph shown mapped to Unicode, an sRGB
output intent, no transparency, no encryption, /ID, XMP identification, Info and XMP agreeing).

    tools/check_pdf_archival.py FILE.pdf [--r10-identity]

--r10-identity also requires the R10 title and the module's own XMP properties. Exit status 0 when
every check passes, 1 with one line per failure otherwise. Not a full PDF/A validator: see the
README for what it leaves to veraPDF.
"""
import base64
import datetime
import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

NS = {
    "x": "adobe:ns:meta/",
    "rdf": "http://www.w3.org/1999/02/22-rdf-syntax-ns#",
    "dc": "http://purl.org/dc/elements/1.1/",
    "xmp": "http://ns.adobe.com/xap/1.0/",
    "pdf": "http://ns.adobe.com/pdf/1.3/",
    "pdfaid": "http://www.aiim.org/pdfa/ns/id/",
    "pdfaExtension": "http://www.aiim.org/pdfa/ns/extension/",
    "pdfaSchema": "http://www.aiim.org/pdfa/ns/schema#",
    "pdfaProperty": "http://www.aiim.org/pdfa/ns/property#",
}
STANDARD_NAMESPACES = set(NS.values()) | {
    "http://ns.adobe.com/xap/1.0/mm/",
    "http://ns.adobe.com/xap/1.0/rights/",
}
R10_NAMESPACE = "http://ns.r10ph.invalid/registro-ph/1.0/"
R10_PROPERTIES = [
    "Empresa", "SIF", "IdLinhaProducao", "LinhaProducao", "DataAbate", "Habilitacao", "Lote",
    "Camara", "Situacao", "Assinatura", "AssinaturasUltimaPagina", "HorariosColeta", "Usuario",
    "Emissao", "VersaoModulo",
]
R10_TITLE = "R10 - Registro de pH em Meias Carcaças – "


class Checker:
    def __init__(self, path):
        self.path = path
        self.failures = []

    def fail(self, message):
        self.failures.append(message)

    def run(self, *command):
        return subprocess.run(command, capture_output=True, text=True, errors="replace")


def tool_checks(check):
    qpdf = check.run("qpdf", "--check", check.path)
    if qpdf.returncode != 0:
        check.fail("qpdf --check: " + (qpdf.stdout + qpdf.stderr).strip()[-500:])
    gs = check.run("gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=nullpage",
                   "-dPDFSTOPONWARNING", "-dPDFSTOPONERROR", check.path)
    if gs.returncode != 0 or gs.stdout.strip() or gs.stderr.strip():
        check.fail("Ghostscript: " + (gs.stdout + gs.stderr).strip()[-500:])


# --- the document as qpdf sees it ---

def load_objects(check):
    result = check.run("qpdf", "--json=2", "--json-key=qpdf", "--json-key=encrypt",
                       "--decode-level=generalized", "--json-stream-data=inline", check.path)
    if result.returncode not in (0, 3):
        check.fail("qpdf --json: " + result.stderr.strip()[-500:])
        return None, None
    document = json.loads(result.stdout)
    return document["qpdf"][1], document.get("encrypt", {})


class Objects:
    def __init__(self, objects):
        self.objects = objects

    def entry(self, reference):
        return self.objects.get("obj:" + reference, {})

    def resolve(self, value):
        if isinstance(value, str) and re.fullmatch(r"\d+ \d+ R", value):
            entry = self.entry(value)
            return entry["stream"]["dict"] if "stream" in entry else entry.get("value")
        return value

    def stream_data(self, reference):
        stream = self.entry(reference).get("stream", {})
        return base64.b64decode(stream.get("data", ""))

    def dictionaries(self):
        for key, entry in self.objects.items():
            if key.startswith("obj:"):
                yield key[4:], entry["stream"]["dict"] if "stream" in entry else entry.get("value")


def text_of(value):
    """A string value of qpdf's JSON (u: text, b: bytes) as text."""
    if isinstance(value, str) and value.startswith("u:"):
        return value[2:]
    if isinstance(value, str) and value.startswith("b:"):
        return bytes.fromhex(value[2:]).decode("latin-1")
    return value


def structure_checks(check, objects, encrypt):
    if encrypt.get("encrypted"):
        check.fail("the file is encrypted")
    trailer = objects.objects.get("trailer", {}).get("value", {})
    if "/Encrypt" in trailer:
        check.fail("the trailer has /Encrypt")
    identifier = trailer.get("/ID")
    if not isinstance(identifier, list) or len(identifier) != 2:
        check.fail("the trailer has no /ID of two strings")
    catalog = objects.resolve(trailer.get("/Root")) or {}
    info = objects.resolve(trailer.get("/Info")) or {}
    output_intent_checks(check, objects, catalog)
    transparency_checks(check, objects)
    font_checks(check, objects)
    xmp = catalog.get("/Metadata")
    if xmp is None:
        check.fail("the catalog has no /Metadata")
        return None, info
    metadata = objects.resolve(xmp)
    if metadata.get("/Subtype") != "/XML" or "/Filter" in metadata:
        check.fail("the metadata stream is not an unfiltered /XML stream")
    if catalog.get("/ViewerPreferences", {}).get("/DisplayDocTitle") is not True:
        check.fail("the catalog's /ViewerPreferences lack /DisplayDocTitle true")
    return objects.stream_data(xmp), info


def output_intent_checks(check, objects, catalog):
    intents = [objects.resolve(i) for i in objects.resolve(catalog.get("/OutputIntents", [])) or []]
    pdfa = [i for i in intents if i.get("/S") == "/GTS_PDFA1"]
    if len(pdfa) != 1:
        check.fail("the catalog has %d PDF/A output intents, not one" % len(pdfa))
        return
    profile_reference = pdfa[0].get("/DestOutputProfile")
    profile = objects.stream_data(profile_reference) if profile_reference else b""
    if len(profile) < 128 or profile[36:40] != b"acsp" or profile[16:20] != b"RGB ":
        check.fail("the output intent's profile is not an RGB ICC profile")
    elif objects.resolve(profile_reference).get("/N") != 3:
        check.fail("the output intent's profile does not say /N 3")


def transparency_checks(check, objects):
    for reference, dictionary in objects.dictionaries():
        if not isinstance(dictionary, dict):
            continue
        if dictionary.get("/SMask", "/None") != "/None":
            check.fail("object %s has a soft mask" % reference)
        group = objects.resolve(dictionary.get("/Group"))
        if isinstance(group, dict) and group.get("/S") == "/Transparency":
            check.fail("object %s has a transparency group" % reference)
        for key in ("/CA", "/ca"):
            if dictionary.get(key, 1) != 1:
                check.fail("object %s sets %s below 1" % (reference, key))
        if dictionary.get("/BM", "/Normal") not in ("/Normal", "/Compatible"):
            check.fail("object %s uses the blend mode %s" % (reference, dictionary["/BM"]))


# --- fonts: embedded, and every glyph the pages show mapped to Unicode ---

def font_checks(check, objects):
    for reference, dictionary in objects.dictionaries():
        if not isinstance(dictionary, dict) or dictionary.get("/Type") != "/Font":
            continue
        subtype = dictionary.get("/Subtype")
        if subtype == "/Type0":
            descendant = objects.resolve(objects.resolve(dictionary["/DescendantFonts"])[0])
            descriptor = objects.resolve(descendant.get("/FontDescriptor")) or {}
            if descendant.get("/Subtype") == "/CIDFontType2" and "/CIDToGIDMap" not in descendant:
                check.fail("font %s has no /CIDToGIDMap" % reference)
        elif subtype in ("/Type1", "/TrueType", "/MMType1"):
            descriptor = objects.resolve(dictionary.get("/FontDescriptor")) or {}
        else:
            continue
        if not any(key in descriptor for key in ("/FontFile", "/FontFile2", "/FontFile3")):
            check.fail("font %s %s is not embedded" % (reference, dictionary.get("/BaseFont")))
        if "/ToUnicode" not in dictionary:
            check.fail("font %s has no /ToUnicode map" % reference)


def unicode_map(data):
    """Codes (as ints) that a ToUnicode CMap maps to text other than U+0000, U+FEFF or U+FFFE."""
    mapped = set()
    text = data.decode("latin-1")
    for block in re.findall(r"beginbfchar(.*?)endbfchar", text, re.S):
        for code, target in re.findall(r"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]*)>", block):
            if target and int(target, 16) not in (0, 0xFEFF, 0xFFFE):
                mapped.add(int(code, 16))
    for block in re.findall(r"beginbfrange(.*?)endbfrange", text, re.S):
        for low, high, target in re.findall(
                r"<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(<[0-9A-Fa-f]*>|\[[^\]]*\])", block):
            if target != "<>" and target != "[]":
                mapped.update(range(int(low, 16), int(high, 16) + 1))
    return mapped


TOKEN = re.compile(rb"\((?:\\.|[^\\)])*\)|<[0-9A-Fa-f\s]*>|/[^\s/\[\]()<>]+|[A-Za-z'\"]+|\S", re.S)
ESCAPES = {b"n": b"\n", b"r": b"\r", b"t": b"\t", b"b": b"\b", b"f": b"\f"}


def string_bytes(token):
    """The bytes of a literal (escapes resolved) or hexadecimal string token."""
    if token.startswith(b"<"):
        return bytes.fromhex(re.sub(rb"\s", b"", token[1:-1]).decode())
    body, out, i = token[1:-1], bytearray(), 0
    while i < len(body):
        if body[i:i + 1] != b"\\":
            out += body[i:i + 1]
            i += 1
            continue
        octal = re.match(rb"[0-7]{1,3}", body[i + 1:i + 4])
        if octal:
            out.append(int(octal.group(), 8) & 0xFF)
            i += 1 + len(octal.group())
        else:
            out += ESCAPES.get(body[i + 1:i + 2], body[i + 1:i + 2])
            i += 2
    return bytes(out)


def shown_codes(content):
    """(font resource name, two-byte code) for every glyph a content stream shows with Tj, TJ, '
    or \" (the module's fonts are Type0 with two-byte codes)."""
    font, operands = None, []
    for token in TOKEN.findall(content):
        if token.startswith(b"(") or (token.startswith(b"<") and len(token) > 1):
            operands.append(string_bytes(token))
        elif token.startswith(b"/"):
            operands.append(token)
        elif token == b"Tf":
            names = [o for o in operands if o.startswith(b"/")]
            font = names[-1].decode() if names else font
            operands = []
        elif token in (b"Tj", b"TJ", b"'", b'"'):
            for string in operands:
                if not string.startswith(b"/"):
                    for at in range(0, len(string) - 1, 2):
                        yield font, string[at] << 8 | string[at + 1]
            operands = []
        elif token.isalpha():
            operands = []


def glyph_mapping_checks(check, objects):
    unmapped = {}
    for reference, dictionary in objects.dictionaries():
        if not isinstance(dictionary, dict) or dictionary.get("/Type") != "/Page":
            continue
        resources = objects.resolve(dictionary.get("/Resources")) or {}
        fonts = objects.resolve(resources.get("/Font")) or {}
        maps = {}
        contents = dictionary.get("/Contents")
        for content in contents if isinstance(contents, list) else [contents]:
            for key, code in shown_codes(objects.stream_data(content)):
                if key not in maps:
                    font = objects.resolve(fonts.get(key)) or {}
                    to_unicode = font.get("/ToUnicode")
                    maps[key] = unicode_map(objects.stream_data(to_unicode)) if to_unicode else set()
                if code == 0:
                    unmapped.setdefault((key, "notdef"), reference)
                elif code not in maps[key]:
                    unmapped.setdefault((key, code), reference)
    for (font, code), page in sorted(unmapped.items(), key=str)[:20]:
        if code == "notdef":
            check.fail("page %s shows the .notdef glyph of font %s" % (page, font))
        else:
            check.fail("page %s shows glyph %d of font %s without a Unicode mapping"
                       % (page, code, font))


# --- XMP against the information dictionary ---

def pdf_date(value):
    match = re.fullmatch(r"D:(\d{14})(Z|[+-]\d\d'\d\d'?)?(?:00'00')?", value or "")
    if not match:
        return None
    moment = datetime.datetime.strptime(match.group(1), "%Y%m%d%H%M%S")
    zone = match.group(2)
    if not zone or zone == "Z":
        return moment.replace(tzinfo=datetime.timezone.utc)
    sign = -1 if zone[0] == "-" else 1
    delta = datetime.timedelta(hours=int(zone[1:3]), minutes=int(zone[4:6]))
    return moment.replace(tzinfo=datetime.timezone(sign * delta))


def xmp_date(value):
    try:
        return datetime.datetime.fromisoformat((value or "").replace("Z", "+00:00"))
    except ValueError:
        return None


def xmp_checks(check, packet, info, r10_identity):
    try:
        root = ET.fromstring(packet.decode("utf-8").split("?>", 1)[1].rsplit("<?xpacket", 1)[0])
    except (ET.ParseError, UnicodeDecodeError, IndexError) as error:
        check.fail("the XMP packet does not parse: %s" % error)
        return
    values = {}
    declared = {}
    for description in root.iter("{%s}Description" % NS["rdf"]):
        for child in description:
            values[child.tag] = child
        for schema in description.iter("{%s}li" % NS["rdf"]):
            uri = schema.find("pdfaSchema:namespaceURI", NS)
            if uri is not None:
                declared[uri.text] = {p.text for p in schema.iter("{%s}name" % NS["pdfaProperty"])}

    def text(tag):
        element = values.get(tag)
        if element is None:
            return None
        items = element.findall(".//rdf:li", NS)
        return items[0].text if items else element.text

    part, conformance = text("{%s}part" % NS["pdfaid"]), text("{%s}conformance" % NS["pdfaid"])
    if part != "2" or conformance != "U":
        check.fail("XMP pdfaid says part %s conformance %s, not 2 U" % (part, conformance))
    for tag in values:
        uri, name = tag[1:].split("}")
        if uri not in STANDARD_NAMESPACES and name not in declared.get(uri, set()):
            check.fail("XMP property %s of %s is not described in an extension schema" % (name, uri))
    pairs = [("/Title", "{%s}title" % NS["dc"]), ("/Author", "{%s}creator" % NS["dc"]),
             ("/Subject", "{%s}description" % NS["dc"]), ("/Creator", "{%s}CreatorTool" % NS["xmp"]),
             ("/Producer", "{%s}Producer" % NS["pdf"])]
    for key, tag in pairs:
        if text_of(info.get(key)) != text(tag):
            check.fail("Info %s %r differs from XMP %r" % (key, text_of(info.get(key)), text(tag)))
    creator = values.get("{%s}creator" % NS["dc"])
    if creator is not None and len(creator.findall(".//rdf:li", NS)) != 1:
        check.fail("XMP dc:creator must hold the one author of Info")
    for key, tag in (("/CreationDate", "{%s}CreateDate" % NS["xmp"]),
                     ("/ModDate", "{%s}ModifyDate" % NS["xmp"])):
        in_info, in_xmp = pdf_date(text_of(info.get(key))), xmp_date(text(tag))
        if in_info is None or in_xmp is None or in_info != in_xmp:
            check.fail("Info %s %r and XMP %r are not the same moment"
                       % (key, text_of(info.get(key)), text(tag)))
    if r10_identity:
        title = text("{%s}title" % NS["dc"]) or ""
        if not title.startswith(R10_TITLE):
            check.fail("the title %r is not the R10's" % title)
        for name in R10_PROPERTIES:
            if not (text("{%s}%s" % (R10_NAMESPACE, name)) or "").strip():
                check.fail("XMP lacks r10ph:%s" % name)


def pdfinfo_checks(check, r10_identity):
    meta = check.run("pdfinfo", "-meta", check.path)
    if meta.returncode != 0:
        check.fail("pdfinfo -meta: " + meta.stderr.strip())
        return
    if not re.search(r"<pdfaid:part>2</pdfaid:part>", meta.stdout):
        check.fail("pdfinfo -meta shows no pdfaid:part 2")
    if r10_identity:
        for name in R10_PROPERTIES:
            if not re.search(r"<r10ph:%s>[^<]+</r10ph:%s>" % (name, name), meta.stdout):
                check.fail("pdfinfo -meta shows no r10ph:%s" % name)
        info = check.run("pdfinfo", check.path).stdout
        if not re.search(r"^Title:\s+" + re.escape(R10_TITLE), info, re.M):
            check.fail("pdfinfo shows no R10 title")


def main(arguments):
    paths = [a for a in arguments if not a.startswith("--")]
    r10_identity = "--r10-identity" in arguments
    if len(paths) != 1 or any(a.startswith("--") and a != "--r10-identity" for a in arguments):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    check = Checker(paths[0])
    tool_checks(check)
    raw, encrypt = load_objects(check)
    if raw is not None:
        objects = Objects(raw)
        packet, info = structure_checks(check, objects, encrypt)
        glyph_mapping_checks(check, objects)
        if packet is not None:
            xmp_checks(check, packet, info, r10_identity)
    pdfinfo_checks(check, r10_identity)
    for failure in check.failures:
        print("%s: %s" % (check.path, failure))
    if not check.failures:
        print("%s: PDF/A-2u checks passed" % check.path)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
