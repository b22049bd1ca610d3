#!/usr/bin/env python3
"""Times programs that write the same report in turn (A B C A B C ...) after warm-up rounds, each
run under /usr/bin/time, and prints one row per program: processor time (user + sys; for a
program flagged as a process tree, perf's task-clock over every process it forks, since
/usr/bin/time misses processes that a browser's zygote reaps), wall time, peak memory (the largest
single process), the PDF's size and pages, and each figure as a ratio to the first program's.
Processor and wall ratios are the median of the ratios taken run by run, which keeps them
meaningful while a shared machine's speed drifts.

Usage: compare.py [--runs N] [--warmup N] --logs DIR
                  --program NAME PDF COMMAND [--program ...] [--tree NAME ...]
                  [--goal NAME RATIO ...]
PDF is the file COMMAND writes, or - for a program that writes none. Commands run through
/bin/sh -c; their output goes to a log named after the program in DIR, and a failed run stops
the comparison. --goal NAME RATIO prints the first program's processor time over NAME's
(the median of the paired ratios) against the most it may be.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile


def run_once(name, command, tree, logs):
    with tempfile.TemporaryDirectory() as tmp:
        time_file, perf_file = os.path.join(tmp, 'time'), os.path.join(tmp, 'perf')
        argv = ['/usr/bin/time', '-f', '%U %S %e %M', '-o', time_file]
        if tree:
            argv += ['perf', 'stat', '-x,', '-e', 'task-clock', '-o', perf_file, '--']
        log_path = os.path.join(logs, re.sub(r'[^A-Za-z0-9]+', '_', name) + '.log')
        with open(log_path, 'w') as log:
            status = subprocess.run(argv + ['/bin/sh', '-c', command], stdin=subprocess.DEVNULL,
                                    stdout=log, stderr=log).returncode
        if status != 0:
            sys.exit(f'{name} terminou com o código {status}: veja {log_path}')
        user, system, wall, peak_kib = open(time_file).read().split()[-4:]
        cpu = float(user) + float(system)
        if tree:
            clock = [line for line in open(perf_file) if 'task-clock' in line]
            cpu = float(clock[0].split(',')[0]) / 1000.0
        return {'cpu': cpu, 'wall': float(wall), 'peak': int(peak_kib) / 1024}


def pdf_pages(path):
    info = subprocess.run(['pdfinfo', path], capture_output=True, text=True, check=True).stdout
    return int(re.search(r'^Pages:\s+(\d+)', info, re.M).group(1))


def spread(values):
    return f'{statistics.median(values):6.2f} ({min(values):.2f}-{max(values):.2f})'


def ratio(value, reference):
    return f'{value / reference:7.2f}' if reference else f'{"-":>7s}'


def paired_ratio(rows, reference_rows, key):
    ratios = [row[key] / reference[key] for row, reference in zip(rows, reference_rows)
              if reference[key] > 0]
    return ratio(statistics.median(ratios), 1) if ratios else f'{"-":>7s}'


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--runs', type=int, default=3)
    parser.add_argument('--warmup', type=int, default=1)
    parser.add_argument('--logs', required=True)
    parser.add_argument('--program', nargs=3, action='append', required=True,
                        metavar=('NAME', 'PDF', 'COMMAND'))
    parser.add_argument('--tree', action='append', default=[], metavar='NAME')
    parser.add_argument('--goal', nargs=2, action='append', default=[], metavar=('NAME', 'RATIO'))
    options = parser.parse_args()
    programs = options.program
    runs = {name: [] for name, _, _ in programs}
    for round_number in range(options.warmup + options.runs):
        for name, _, command in programs:
            row = run_once(name, command, name in options.tree, options.logs)
            if round_number >= options.warmup:
                runs[name].append(row)
        print(f'rodada {round_number + 1} de {options.warmup + options.runs}', file=sys.stderr)

    reference_name, reference_pdf, _ = programs[0]
    reference_runs = runs[reference_name]
    ratios_label = f'ratios to {reference_name}:'
    load = ' '.join(f'{value:.2f}' for value in os.getloadavg())
    print(f'{options.runs} runs of each in turn after {options.warmup} warm-up round(s); '
          f'{os.cpu_count()} processors, shared (load average now {load}); medians (min-max)')
    print(f'{"program":22s}{"processor s":>19s}{"wall s":>19s}{"peak MiB":>10s}{"PDF KiB":>9s}'
          f'{"pages":>7s} | {ratios_label}{"cpu":>7s}{"wall":>7s}{"memory":>7s}'
          f'{"size":>7s}{"pages":>7s}')
    for name, pdf, _ in programs:
        rows = runs[name]
        figures = {key: [row[key] for row in rows] for key in ('cpu', 'wall', 'peak')}
        peak_ratio = ratio(statistics.median(figures['peak']),
                           statistics.median(row['peak'] for row in reference_runs))
        line = (f'{name + (" (tree)" if name in options.tree else ""):22s}'
                f'{spread(figures["cpu"]):>19s}{spread(figures["wall"]):>19s}'
                f'{statistics.median(figures["peak"]):10.0f}')
        size_ratio = pages_ratio = f'{"-":>7s}'
        if pdf == '-':
            line += f'{"-":>9s}{"-":>7s}'
        else:
            size, pages = os.path.getsize(pdf), pdf_pages(pdf)
            line += f'{size / 1024:9.0f}{pages:7d}'
            size_ratio = ratio(size, os.path.getsize(reference_pdf))
            pages_ratio = ratio(pages, pdf_pages(reference_pdf))
        print(f'{line} | {" " * len(ratios_label)}{paired_ratio(rows, reference_runs, "cpu")}'
              f'{paired_ratio(rows, reference_runs, "wall")}{peak_ratio}{size_ratio}{pages_ratio}')
    if options.tree:
        print('(tree): processor time of every process the program forked (perf task-clock); '
              'peak memory is still that of its largest single process.')
    for name, most in options.goal:
        paired = statistics.median(reference['cpu'] / row['cpu']
                                   for reference, row in zip(reference_runs, runs[name])
                                   if row['cpu'] > 0)
        verdict = 'met' if paired <= float(most) else 'NOT MET'
        print(f'{reference_name} against {name}, processor: {paired:.2f}x '
              f'(goal <= {float(most):.2f}x): {verdict}')


if __name__ == '__main__':
    main()
