// The module's messages to its user, in Brazilian Portuguese, kept in one table: the windows', the
// output file's and the command line's.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace messages {

enum class UserMessage {
    // The captions of the message boxes.
    InformationCaption,
    WarningCaption,
    ErrorCaption,

    // The report export, the report window, its searches and the preview.
    ServerClockFarOff,
    NoOpeningFound,
    LotWithoutSlaughterDate,
    ChooseActiveOrInactive,
    InvalidSlaughterDate,
    NotAnInteger,
    NoPrinterInstalled,
    NoPrinterPdfFileCaption,
    NotPrinted,
    PageHeaderTooTall,
    TooManyPages,
    SessionClosed,
    SearchDialogMissing,
    InvalidSearchComparison,
    InternalError,

    // What a path names (fileKindText).
    KindRegularFile,
    KindFolder,
    KindSymbolicLink,
    KindCharacterDevice,
    KindBlockDevice,
    KindFifo,
    KindSocket,
    KindSpecialFile,

    // A file replaced whole or not at all: "%1" the file, "%2" why, "%3" what was kept.
    FileNotWritten,
    EarlierFileKept,
    NoFileLeft,
    DiskFull,
    DiskInputOutputError,
    FileTooLarge,
    PermissionDenied,
    ReadOnlyDisk,
    FolderMissing,
    FolderPathNotAFolder,
    FolderIsSymbolicLink,
    SystemError,
    NoFileName,
    FolderNotOpened,
    TargetNotARegularFile,
    NoFileCreatedInFolder,
    NoFreeTemporaryName,
    NotEnoughRoom,
    FolderReplaced,
    TargetReplaced,
    TemporaryFileNotNamed,
    PdfNotAssembled,

    // The command line.
    Usage,
    UsageOfCommand,
    UsageHostdb,
    UsageDemo,
    UsageData,
    UsageReport,
    UsageScreenshot,
    UsageSql,
    UnknownCommand,
    WrongCall,
    UnknownOption,
    OptionNeedsValue,
    OptionTakesNoValue,
    UnexpectedArgument,
    MissingOption,
    InvalidSituation,
    InvalidDate,
    InvalidLine,
    InvalidSigner,
    InvalidWholeNumber,
    OneOutput,
    PdfNeedsFileName,
    PdfPlainWithoutPdf,
    PreviewWithoutDisplay,
    HostdbActionAndFile,
    UnknownHostdbAction,
    DemoOnlyOptions,
    UnknownShot,
    DatabaseLinkToNothing,
    DatabaseMissing,
    DatabaseNotAFile,
    DatabaseUnreadable,
    SettingsMissing,
    SettingsUnusable,
    SettingsNotWritten,
    PdfTargetNotARegularFile,
    PdfTargetIsSessionFile,
    PdfTargetLinkToNothing,
    PdfFolderMissing,
    PdfFolderNotAFolder,
    NoProductionLine,
    ProductionLineNotOffered,
    LineInactive,
    LineOfAnotherProcessType,
    LineCompanyMissing,
    LineCompanyNotAllowed,
    LineLeftTheList,
    NoReadingsToReport,
    PicturesFolderNotCreated,
    PictureNotWritten,
    DialogClosedBeforePainted,
    Progress,
    ReportDone,
    DataDone,
    DemoDatabase,
    DemoSession,
    DemoCompanies,
    DemoProductionLines,
    DemoSlaughterDays,
    DemoLastDayOpenings,
    DemoReadings,
    DemoReport,
    HostdbDemoWritten,
    HostdbEmptyWritten,
    HostdbSettingsWritten,

    // The database session and the library's exports, read in the host's error box.
    SessionNotOpen,
    NoDatabaseDriver,
    DatabaseDriverMissing,
    NotACompanyCode,
    DateColumnNotADate,
    ConnectionTextTooLong,
    ModuleReleased,
    ModuleNotStarted,
    NotConnectedYet,
    ConfigurationMissing,
};

// The message with its placeholders %1 to %9 replaced by `arguments`, in order, in one pass: a
// '%' in an argument (typed by the user, say) is never taken for a placeholder.
QString userMessage(UserMessage message, const QStringList& arguments = {});

// Every message as written in the table, placeholders unfilled.
QList<QString> allUserMessageTexts();

} // namespace messages
