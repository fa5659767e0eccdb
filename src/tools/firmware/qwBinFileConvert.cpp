/*
 * Turns an application binary into a transfer image, or joins it with a bootloader, from the paths
 * and settings shown on the page. handle_GrpChanged() sets m_Target and m_TargetType together, and
 * these decide the output name, the kind of conversion and whether Merge does more than renew its
 * file name. Path changes arrive as text signals, which rename the files and switch the buttons.
 * The file names pass through their fields: the update methods write them there, and onConvert()
 * and merge_T573() read them back.
 */
#include "tools/firmware/qwBinFileConvert.h"

#include "core/ui/xqFileDialog.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xqConfigIni.h"
#include "firmware/xFirmwareMerge.h"
#include "firmware/xFirmwareTarget.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

namespace {

// The view need not end in a null character, so its length is passed along.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

// Names the page builds go beside the application, in the folder its path
// names ("/" separators).
QString nameBeside(const QString& appPath,
                   const std::function<std::string(const std::string&, const std::string&)>& name)
{
    const QFileInfo info(appPath);
    return QString::fromStdString(name(info.absolutePath().toStdString(), info.fileName().toStdString()));
}

// A symbolic link to a file counts as a file; a folder or a missing path does not.
bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

qwBinFileConvert::qwBinFileConvert(QWidget* parent) : xqWidget(parent)
{
    // init() adds the check boxes to this group, so it has to exist first.
    m_TargetGroup = new QButtonGroup(this);
    setObjectName(QStringLiteral("qwBinFileConvert"));
    qDebug().noquote() << objectName();
    init();
    setupDisp();
    setupConnection();
    m_TargetType = 0;
    // The Class B unit is the usual target: chosen shortly after start, as a
    // click, so the model code follows.
    m_Targets[2]->setChecked(false);
    // The click completes after 100 ms and needs the event loop. Until then m_Target is null, and
    // an application path set by then is answered with "unknow type".
    m_Targets[2]->animateClick(100);
}

qwBinFileConvert::~qwBinFileConvert() = default;

// Takes effect from the next time stamp; names already in the fields keep theirs.
void qwBinFileConvert::setClock(Clock clock)
{
    m_Clock = std::move(clock);
}

QString qwBinFileConvert::timeStamp() const
{
    const QDateTime now = m_Clock ? m_Clock() : QDateTime::currentDateTime();
    // The stamp has a resolution of one second, so two calls within the same second give the same
    // text.
    return now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

// Creates the widgets and their first state. No signal is connected yet, so the texts set here
// start no handler.
void qwBinFileConvert::init()
{
    auto field = [this](const char* name) {
        auto* edit = new xqLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    auto button = [this](const char* name, const QString& text) {
        auto* b = new xqPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        return b;
    };
    m_BootloaderFile = field("bootloaderFile");
    // Read-only stops typing but not setText(), which is how onBrowse() puts a path in.
    m_BootloaderFile->setReadOnly(true);
    m_BootloaderFile->setAcceptDrops(true);
    m_AppFile = field("applicationFile");
    m_AppFile->setReadOnly(true);
    m_AppFile->setAcceptDrops(true);
    m_OutputFile = field("outputFile");
    m_OutputFile->setReadOnly(true);
    m_OutputFile->setEnabled(false);
    m_MergeFile = field("mergeFile");
    m_MergeFile->setReadOnly(true);
    m_Version = field("version");
    m_Version->setText(QStringLiteral("1.0"));
    m_ModelCode = field("modelCode");

    m_BrowseBootloader = button("browseBootloader", QStringLiteral("..."));
    m_BrowseApp = button("browseApplication", QStringLiteral("..."));
    m_Convert = button("convert", QStringLiteral("Convert"));
    m_Convert->setEnabled(false);
    m_Merge = button("merge", QStringLiteral("Merge"));
    m_Merge->setEnabled(false);
    m_Clear = button("clear", QStringLiteral("Clear"));
    m_Clear->setTheIcon(QIcon(QStringLiteral(":/clear.png")), xqStyleSheet::iconSize());

    m_TargetGroup->setExclusive(true);
    // The position in xFirmwareTarget::all() serves as array index and as group id, and
    // handle_GrpChanged() relies on the same order. m_Targets holds four boxes, so the table must
    // not grow without it.
    int id = 0;
    for (const xFirmwareTarget& target : xFirmwareTarget::all()) {
        auto* box = new xqCheckBox(this);
        box->setText(fromView(target.box));
        box->setChecked(false);
        m_Targets[id] = box;
        m_TargetGroup->addButton(box, id++);
    }

    m_Log = new xqPlainTextEdit(this);
    m_Log->setObjectName(QStringLiteral("log"));
    m_Log->setReadOnly(true);
}

// A layout gives its widgets the parent it belongs to, so the fields that init() made as children
// of the page end up inside the scroll area's content.
void qwBinFileConvert::setupDisp()
{
    auto* content = new xqWidget;
    auto* column = new QVBoxLayout(content);

    column->addWidget(new xqLabel(QStringLiteral("Bin file convert"), content));

    auto* paths = new xqGroupBox(content);
    paths->setTitle(QStringLiteral("File Path"));
    auto* pathGrid = new QGridLayout(paths);
    pathGrid->setColumnStretch(0, 0);
    pathGrid->setColumnStretch(1, 1);
    pathGrid->addWidget(new xqLabel(QStringLiteral("Bootloader File"), paths), 0, 0);
    pathGrid->addWidget(m_BootloaderFile, 0, 1);
    pathGrid->addWidget(m_BrowseBootloader, 0, 2);
    pathGrid->addWidget(new xqLabel(QStringLiteral("Application File"), paths), 1, 0);
    pathGrid->addWidget(m_AppFile, 1, 1);
    pathGrid->addWidget(m_BrowseApp, 1, 2);
    pathGrid->addWidget(new xqLabel(QStringLiteral("Output file"), paths), 2, 0);
    pathGrid->addWidget(m_OutputFile, 2, 1);
    pathGrid->addWidget(new xqLabel(QStringLiteral("Merge file"), paths), 3, 0);
    pathGrid->addWidget(m_MergeFile, 3, 1);
    column->addWidget(paths);

    auto* info = new xqGroupBox(content);
    info->setTitle(QStringLiteral("File Information"));
    auto* infoGrid = new QGridLayout(info);
    infoGrid->setColumnStretch(1, 1);
    infoGrid->addWidget(new xqLabel(QStringLiteral("Version"), info), 0, 0);
    infoGrid->addWidget(m_Version, 0, 1);
    infoGrid->addWidget(new xqLabel(QStringLiteral("Mode code"), info), 1, 0);
    infoGrid->addWidget(m_ModelCode, 1, 1);
    column->addWidget(info);

    auto* targets = new xqGroupBox(content);
    targets->setTitle(QStringLiteral("Target Type"));
    auto* targetRow = new QHBoxLayout(targets);
    for (xqCheckBox* box : m_Targets)
        targetRow->addWidget(box);
    column->addWidget(targets);

    auto* actions = new QHBoxLayout;
    actions->addWidget(m_Convert);
    actions->addWidget(m_Merge);
    column->addLayout(actions);
    // The stretch of 1 gives the log the height that is left over.
    column->addWidget(m_Log, 1);
    column->addWidget(m_Clear);

    auto* scroll = new xqScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

void qwBinFileConvert::setupConnection()
{
    connect(m_Convert, &QPushButton::clicked, this, &qwBinFileConvert::onConvert);
    connect(m_Merge, &QPushButton::clicked, this, [this] {
        // The name is built again first, so its stamp is the time of the press; merge_T573() then
        // reads it from the field. For other targets the press renews the name and does nothing
        // else.
        updateMergeFileName();
        if (m_TargetType == xFirmwareTarget::T573 || m_TargetType == xFirmwareTarget::ClassB)
            merge_T573();
    });
    connect(m_Clear, &QPushButton::clicked, this, &qwBinFileConvert::onClear);
    connect(m_BrowseBootloader, &QPushButton::clicked, this, [this] { onBrowse(m_BootloaderFile); });
    connect(m_BrowseApp, &QPushButton::clicked, this, [this] {
        onBrowse(m_AppFile);
        // Choosing the path already shown emits no textChanged, so this call looks at the disk
        // again in that case too.
        checkMergeCondition();
    });
    connect(m_BootloaderFile, &QLineEdit::textChanged, this, &qwBinFileConvert::checkMergeCondition);
    // The version is part of the merge file's name, so a change builds that name anew. The output
    // name follows when onConvert() runs or the application path changes.
    connect(m_Version, &QLineEdit::textChanged, this, &qwBinFileConvert::checkMergeCondition);
    connect(m_AppFile, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Any text enables Convert, whether or not the file exists; Merge is the one that asks for
        // existing files.
        m_Convert->setEnabled(!text.isEmpty());
        updateOutputFile();
        // With no bootloader path Merge is already off, so there is nothing to check.
        if (!m_BootloaderFile->text().isEmpty())
            checkMergeCondition();
    });
    // idClicked comes from a click and not from setChecked(), so a box checked from code would
    // leave the target as it was.
    connect(m_TargetGroup, &QButtonGroup::idClicked, this, &qwBinFileConvert::handle_GrpChanged);
}

void qwBinFileConvert::addLog(const QString& line)
{
    m_Log->appendPlainText(line);
    // Moving the cursor to the end scrolls the new line into view.
    m_Log->moveCursor(QTextCursor::End);
}

void qwBinFileConvert::onClear()
{
    m_Log->clear();
}

// Reads the boxes instead of the signal's id; the group is exclusive, so the first checked box is
// the one. A model code typed by hand is replaced. With no box checked the code is emptied and the
// previous target stays.
void qwBinFileConvert::handle_GrpChanged()
{
    m_ModelCode->clear();
    for (std::size_t i = 0; i < xFirmwareTarget::all().size(); ++i) {
        if (!m_Targets[i]->isChecked())
            continue;
        m_Target = &xFirmwareTarget::all()[i];
        m_TargetType = m_Target->type;
        m_ModelCode->setText(fromView(m_Target->modelCode));
        return;
    }
}

// Puts a name into the field and writes nothing to disk. A change of target does not call this, so
// the field can show a name for the previous target until onConvert() renews it.
void qwBinFileConvert::updateOutputFile()
{
    const bool known = m_Target && m_TargetType != xFirmwareTarget::None;
    if (!known) {
        addLog(QStringLiteral("unknow type"));
        m_OutputFile->setText(QString());
        return;
    }
    const std::string version = m_Version->text().toStdString();
    const std::string stamp = timeStamp().toStdString();
    m_OutputFile->setText(nameBeside(m_AppFile->text(), [&](const std::string& folder, const std::string& file) {
        return m_Target->outputFileName(folder, file, version, stamp);
    }));
}

// Unlike the output name, this one does not depend on the target, so it can be built before a
// target is known.
void qwBinFileConvert::updateMergeFileName()
{
    const std::string version = m_Version->text().toStdString();
    const std::string stamp = timeStamp().toStdString();
    m_MergeFile->setText(nameBeside(m_AppFile->text(), [&](const std::string& folder, const std::string& file) {
        return xFirmwareTarget::mergeFileName(folder, file, version, stamp);
    }));
}

// Starts from the disabled state, so that no old name stays in the field when either file is
// missing.
void qwBinFileConvert::checkMergeCondition()
{
    m_Merge->setEnabled(false);
    m_MergeFile->clear();
    if (isFile(m_BootloaderFile->text()) && isFile(m_AppFile->text())) {
        updateMergeFileName();
        m_Merge->setEnabled(true);
    }
}

// A cancelled dialog gives an empty text, which empties the field; the text handlers then switch
// off the buttons that need it.
void qwBinFileConvert::onBrowse(xqLineEdit* field)
{
    // "*" rather than "*.*": on Linux and macOS a file name need not have a dot.
    field->setText(xqFileDialog::getOpenFileName(this, QStringLiteral("Open File"), QStringLiteral("."),
                                                 QStringLiteral("All Files (*)")));
}

void qwBinFileConvert::onConvert()
{
    // Renews the time stamp and picks up version and target changes made since the path was
    // chosen.
    updateOutputFile();
    if (!m_Target || m_TargetType == xFirmwareTarget::None)
        return; // updateOutputFile has said "unknow type"
    // Set for every conversion, as one m_Dfu serves them all.
    m_Dfu.setScrambler(xqConfigIni::firmwareScrambler());
    m_Dfu.m_InputFile = m_AppFile->text().toStdString();
    m_Dfu.m_OutputFile = m_OutputFile->text().toStdString();
    xDFUResult result;
    // A text image takes the version and the model code from the fields, so a code edited by hand
    // goes into it. The other kind is given neither here.
    if (m_Target->textImage) {
        m_Dfu.m_Version = m_Version->text().toStdString();
        m_Dfu.setModelCode(m_ModelCode->text().toStdString());
        result = m_Dfu.convertBinToPDFU();
    } else {
        result = m_Dfu.convertBinToSbin();
    }
    addLog(result.ok() ? QStringLiteral("convert complete") : QString::fromStdString(result.message));
}

void qwBinFileConvert::merge_T573()
{
    // Success and failure both reach the user through the lines of the result's log.
    const xFirmwareMerge::Result result =
        xFirmwareMerge::merge(m_BootloaderFile->text().toStdString(), m_AppFile->text().toStdString(),
                              m_MergeFile->text().toStdString(), xqConfigIni::mergeMarker());
    for (const std::string& line : result.log)
        addLog(QString::fromStdString(line));
}
