/*
 * Runs a page that turns a folder of logs into a station list and sendable text, and composes
 * three messages from typed values. A folder change lists its files, a file click starts m_Read,
 * and handle_ReadFinished() hands the scan to m_Extractor, from which a station click takes the
 * lines shown. On the composing side, edits of MMSI, name, type or position go through m_Composer
 * into m_RowError and the sentence fields, and updateSendButton() then asks sendRefusal() whether
 * the ticked rows may go. The converter fields set m_Position, so their values reach Msg 18
 * through its change signal.
 */
#include "tools/logs/qwKVQ108.h"

#include "core/ui/xqFileDialog.h"
#include "core/ui/xqStyleSheet.h"
#include "tools/logs/xPositionConverter.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqTableView.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLocale>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Positions here count ten-thousandths of a minute, 600000 to the degree: 26 * 600000 = 15600000
// and 122 * 600000 = 73200000.
constexpr int InitialLatitude = 15600000;  // 26 degrees N
constexpr int InitialLongitude = 73200000; // 122 degrees E
const QChar Degree(0x00B0);

// Callers dereference the result, so both log tables must carry a QStandardItemModel; for a model
// of another class the cast gives null.
QStandardItemModel* modelOf(const xqTableView* table)
{
    return qobject_cast<QStandardItemModel*>(table->model());
}

} // namespace

qwKVQ108::qwKVQ108(QWidget* parent, xClassBMsgComposer::RandomSource random)
    : xqWidget(parent), m_Composer(std::move(random))
{
    setObjectName(QStringLiteral("qwKVQ108"));
    qDebug() << objectName();
    // init() makes the widgets the next calls use. setInitialValue() comes last, so that a change
    // signal from the position editor finds its slot connected.
    init();
    setupTabOrder();
    setupDisp();
    setupConnection();
    setInitialValue();
}

qwKVQ108::~qwKVQ108()
{
    // The wait cursor is application-wide: a page closed in the middle of a read has to take its
    // own off again, or the whole program would keep it.
    setBusy(false);
}

QStandardItemModel* qwKVQ108::fileModel() const
{
    return modelOf(m_FileTable);
}

QStandardItemModel* qwKVQ108::stationModel() const
{
    return modelOf(m_StationTable);
}

void qwKVQ108::init()
{
    // Where the first Browse dialog opens. The folder field itself stays empty, so nothing is
    // listed until a folder is chosen.
    m_FolderPath = QDir::toNativeSeparators(QStringLiteral("./"));

    m_InputFile = new xqGroupBox(this);
    m_InputFile->setTitle(QStringLiteral("Input File"));
    m_FolderField = new xqLineEdit(this);
    m_FolderField->setReadOnly(true);
    m_Browse = new xqPushButton(this);
    m_Browse->setText(QStringLiteral("Browse"));
    m_Browse->setIcon(QIcon(QStringLiteral(":/browse.png")));
    m_FileTable = new xqTableView(this);
    m_StationTable = new xqTableView(this);
    m_LinesView = new xqPlainTextEdit(this);
    m_OutputField = new xqLineEdit(this);
    m_SendLog = new xqPushButton(this);
    m_SendLog->setText(QStringLiteral("Send Log"));
    m_SendLog->setIcon(QIcon(QStringLiteral(":/arrow_enter.png")));
    m_SaveLog = new xqPushButton(this);
    m_SaveLog->setText(QStringLiteral("Save Log"));
    m_SaveLog->setIcon(QIcon(QStringLiteral(":/arrow_enter.png")));
    m_SaveLog->setToolTip(QStringLiteral("Save Filtered Data"));
    m_Status = new xqLabel(this);
    m_Read = new qClassBLogRead(this);

    m_InputData = new xqGroupBox(this);
    m_InputData->setTitle(QStringLiteral("Input Data"));
    m_Mmsi = new xqLineEdit(this);
    m_Mmsi->setInputMask_MMSI();
    m_Mmsi->setRule(xqLineEdit::integerRule(1, 999999999)); // 000000000 names no station
    m_Name = new xqLineEdit(this);
    m_Type = new xqSpinBox(this);
    m_Type->setRange(0, 255);
    // Set before setupConnection(), so neither the range nor this value sets off an encoding.
    m_Type->setValue(37);
    m_Position = new qwGnssPosition(this);
    m_Converter = new xqGroupBox(this);
    m_Converter->setTitle(QStringLiteral("Position Converter"));
    m_ConverterNotice = new xqLabel(m_Converter);
    m_ConverterNotice->setWordWrap(true);
    m_ConverterNotice->hide();
    for (size_t i = 0; i < 3; ++i) {
        m_LatDms[i] = new xqLineEdit(this);
        m_LonDms[i] = new xqLineEdit(this);
        m_Payload[i] = new xqLineEdit(this);
        m_RowBox[i] = new xqCheckBox(this);
        m_Sentence[i] = new xqLineEdit(this);
    }
    m_LatDegrees = new xqLineEdit(this);
    m_LonDegrees = new xqLineEdit(this);
    // Text the converter does not take leaves the position as it was: the
    // field says so, and why, rather than seem to have set it.
    m_LatDegrees->setRule([](const QString& text) { return degreeTextRefusal(text, 90); });
    // A rule returns the reason for refusing a text, or an empty string when the text is taken;
    // the 180 picks the longitude bound.
    m_LonDegrees->setRule([](const QString& text) { return degreeTextRefusal(text, 180); });
    m_Send = new xqPushButton(this);
    m_Send->setText(QStringLiteral("Send"));
    m_Send->setIcon(QIcon(QStringLiteral(":/arrow_enter.png")));
    m_SendNote = new xqLabel(this);
    m_SendNote->setObjectName(QStringLiteral("sendNote"));
    m_SendNote->setWordWrap(true);
    m_SendNote->hide();
}

// Tab runs through degrees, minutes and seconds of the latitude, then of the longitude. Each field
// is linked to its successor, so the six fields make five links.
void qwKVQ108::setupTabOrder()
{
    xqLineEdit* const order[] = {m_LatDms[0], m_LatDms[1], m_LatDms[2], m_LonDms[0], m_LonDms[1], m_LonDms[2]};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void qwKVQ108::setupDisp_Table(xqTableView* table, const QStringList& headers)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSortingEnabled(true);
    // A click on a file reads its name back out of the cell, so the cells must not be editable.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Rows hold one line of text: their default height fits them. Fitting
    // every row to its contents would measure thousands of stations on
    // every layout of the page.
    QStandardItemModel* model = modelOf(table);
    for (int col = 0; col < headers.size(); ++col)
        model->setHorizontalHeaderItem(col, new QStandardItem(headers[col]));
    if (xqStyleSheet::useCustomizeStyle()) {
        xqStyleSheet rule;
        rule.setTagName(QStringLiteral("QHeaderView"));
        rule.addContent(QStringLiteral("font-family: \"%1\";").arg(xqStyleSheet::monospacedFont()));
        table->horizontalHeader()->setStyleSheet(rule.genStyleSheet());
        table->verticalHeader()->setStyleSheet(rule.genStyleSheet());
    }
}

QWidget* qwKVQ108::setupDisp_InputFile()
{
    setupDisp_Table(m_FileTable, {QStringLiteral("File Name")});
    setupDisp_Table(m_StationTable, {QStringLiteral("MMSI"), QStringLiteral("Lattiude"), QStringLiteral("Longitude")});
    auto* row1 = new QHBoxLayout;
    row1->addWidget(new xqLabel(QStringLiteral("Input Folder"), m_InputFile));
    row1->addWidget(m_FolderField, 1);
    row1->addWidget(m_Browse);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(m_FileTable);
    row2->addWidget(m_StationTable);
    // The tables have stretch 0, so the spare width goes to the text view.
    row2->addWidget(m_LinesView, 10);
    auto* row4 = new QHBoxLayout;
    row4->addWidget(m_SendLog);
    row4->addWidget(m_SaveLog);
    row4->addWidget(m_Status, 1);
    // Made on the group box, the column becomes the box's layout; adding the rows then moves their
    // widgets, created as children of the page, under the box.
    auto* column = new QVBoxLayout(m_InputFile);
    column->addLayout(row1);
    column->addLayout(row2, 1);
    column->addWidget(m_OutputField);
    column->addLayout(row4);
    return m_InputFile;
}

QWidget* qwKVQ108::setupDisp_InputData()
{
    auto* grid = new QGridLayout;
    grid->addWidget(new xqLabel(QStringLiteral("Source MMSI"), m_InputData), 0, 0);
    grid->addWidget(m_Mmsi, 0, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Ship Name"), m_InputData), 1, 0);
    grid->addWidget(m_Name, 1, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Cargo type"), m_InputData), 2, 0);
    grid->addWidget(m_Type, 2, 1);
    auto* column = new QVBoxLayout(m_InputData);
    column->addLayout(grid);
    column->addWidget(m_Position);
    return m_InputData;
}

QWidget* qwKVQ108::setupDisp_Position_Converter()
{
    auto* caption = new xqLabel(QStringLiteral("Convert position from %1 ' \" to %2 '").arg(Degree).arg(Degree),
                                m_Converter);
    caption->setToolTip(QStringLiteral("Convert seconds to minutes."));
    const QString units[] = {QString(Degree), QStringLiteral(" ' "), QStringLiteral(" \" ")};
    auto* grid = new QGridLayout;
    const auto addRow = [&](int row, const char* label, const std::array<xqLineEdit*, 3>& fields) {
        grid->addWidget(new xqLabel(QString::fromLatin1(label), m_Converter), row, 0);
        grid->setColumnStretch(1, 1);
        for (int i = 0; i < 3; ++i) {
            // Field i sits in column 2 + 2i and its unit in 3 + 2i: degrees in 2 and 3, minutes in
            // 4 and 5, seconds in 6 and 7. Column 1 stays empty and takes the stretch, which
            // pushes the fields to the right.
            grid->addWidget(fields[size_t(i)], row, 2 + 2 * i, i == 0 ? Qt::AlignRight : Qt::Alignment());
            grid->addWidget(new xqLabel(units[i], m_Converter), row, 3 + 2 * i);
        }
    };
    addRow(0, "Latitude:", m_LatDms);
    addRow(1, "Longitude:", m_LonDms);
    const auto degreeRow = [this](const char* label, xqLineEdit* field) {
        auto* row = new QHBoxLayout;
        row->addWidget(new xqLabel(QString::fromLatin1(label), m_Converter));
        row->addStretch(1);
        row->addWidget(field);
        return row;
    };
    auto* column = new QVBoxLayout(m_Converter);
    column->addWidget(caption);
    column->addLayout(grid);
    column->addLayout(degreeRow("Latitude (degree only)", m_LatDegrees));
    column->addLayout(degreeRow("Longitude (degree only)", m_LonDegrees));
    column->addWidget(m_ConverterNotice);
    return m_Converter;
}

void qwKVQ108::setupDisp()
{
    // The column gets no parent here: setPageLayout() is given it at the end, together with a
    // fresh content widget.
    auto* column = new QVBoxLayout;
    column->addWidget(setupDisp_InputFile());
    column->addWidget(setupDisp_InputData());
    column->addWidget(setupDisp_Position_Converter());
    for (xqLineEdit* payload : m_Payload)
        column->addWidget(payload);
    auto* rows = new QGridLayout;
    const char* labels[] = {"Msg 18", "Msg 24A", "Msg 24B"};
    // The index i has to agree with the Row values: showEncoded() and sendRefusal() index the same
    // arrays by them, so labels, boxes and sentences must stay in one order.
    for (int i = 0; i < 3; ++i) {
        rows->addWidget(m_RowBox[size_t(i)], i, 0);
        rows->addWidget(new xqLabel(QString::fromLatin1(labels[i]), this), i, 1);
        rows->addWidget(m_Sentence[size_t(i)], i, 2);
    }
    column->addLayout(rows);
    column->addWidget(m_Send);
    column->addWidget(m_SendNote);
    column->addStretch(1);
    xqScrollArea::setPageLayout(this, column, new xqWidget);
}

void qwKVQ108::setupConnection()
{
    connect(m_Browse, &QPushButton::clicked, this, &qwKVQ108::handle_onBrowseFolder);
    connect(m_FolderField, &QLineEdit::textChanged, this, &qwKVQ108::handle_onFolderChange);
    connect(m_FileTable, &QAbstractItemView::clicked, this, &qwKVQ108::handle_onTableViewSelect_FilaName);
    connect(m_StationTable, &QAbstractItemView::clicked, this, &qwKVQ108::handle_onTableViewSelect_Mmsi);
    connect(m_SendLog, &QPushButton::clicked, this, &qwKVQ108::handle_SendLog);
    // The end signal carries no total, so the one from the last progress report is kept for the
    // closing text.
    connect(this, &xqWidget::signal_SendCommandsProgress, this, [this](int sent, int total) {
        m_SendLogTotal = total;
        m_Status->setText(sendLogProgressText(sent, total));
    });
    connect(this, &xqWidget::signal_SendCommandsEnded, this, &qwKVQ108::sendLogEnded);
    connect(m_SaveLog, &QPushButton::clicked, this, &qwKVQ108::handle_SaveLog);
    connect(m_Read, &qClassBLogRead::finished, this, &qwKVQ108::handle_ReadFinished);
    connect(&m_FillTimer, &QTimer::timeout, this, &qwKVQ108::fillSlice);

    // The MMSI goes into all three messages, so an edit of it encodes every row again.
    connect(m_Mmsi, &QLineEdit::textChanged, this, [this] {
        handle_DataChange_18();
        handle_DataChange_24();
    });
    connect(m_Name, &QLineEdit::textChanged, this, &qwKVQ108::handle_DataChange_24);
    connect(m_Type, &QSpinBox::textChanged, this, &qwKVQ108::handle_DataChange_24);
    connect(m_Position, &qwGnssPosition::signal_DataChanged, this, [this](bool changed) {
        if (changed)
            handle_DataChange_18();
    });
    for (xqLineEdit* field : m_LatDms)
        connect(field, &QLineEdit::textChanged, this, &qwKVQ108::handle_onPositionChange_DMS_Lat);
    for (xqLineEdit* field : m_LonDms)
        connect(field, &QLineEdit::textChanged, this, &qwKVQ108::handle_onPositionChange_DMS_Lon);
    connect(m_LatDegrees, &QLineEdit::textChanged, this, &qwKVQ108::handle_DegreeOnlyChange);
    connect(m_LonDegrees, &QLineEdit::textChanged, this, &qwKVQ108::handle_DegreeOnlyChange);
    connect(m_Send, &QPushButton::clicked, this, &qwKVQ108::handle_Send);
    // Ticking a box or editing a sentence by hand encodes nothing; it just has the decision on
    // Send made afresh.
    for (xqCheckBox* box : m_RowBox)
        connect(box, &QCheckBox::toggled, this, &qwKVQ108::updateSendButton);
    for (xqLineEdit* field : m_Sentence)
        connect(field, &QLineEdit::textChanged, this, &qwKVQ108::updateSendButton);
}

// --- the log folder and its stations ---------------------------------------

void qwKVQ108::handle_onBrowseFolder()
{
    // An empty result means no folder was chosen: the field keeps its text, so no folder change
    // runs and the lists stay.
    m_FolderPath = xqFileDialog::getExistingDirectory(this, tr("Open Directory"), m_FolderPath);
    if (!m_FolderPath.isEmpty())
        m_FolderField->setText(m_FolderPath);
}

// removeRows() keeps the column header that setupDisp_Table() set; clear() would drop it too.
void qwKVQ108::clearFileNameList()
{
    fileModel()->removeRows(0, fileModel()->rowCount());
}

// The lines go with the stations they belong to. showLines() with an empty list also stops a fill
// under way and drops the kept bytes.
void qwKVQ108::clearMmsiList()
{
    showLines({});
    stationModel()->removeRows(0, stationModel()->rowCount());
}

void qwKVQ108::handle_onFolderChange()
{
    m_Read->stop(); // a log of the old folder is of no use now
    // The wait cursor is taken off here, without relying on finished() to come from the stopped
    // read.
    setBusy(false);
    m_Status->clear();
    clearFileNameList();
    clearMmsiList();
    // The extractor writes the diagnostic lines and lists the entries.
    m_Extractor.changeFolder(m_FolderField->text());
    // A file in the folder, so that a Save before any station is chosen writes one.
    m_OutputField->setText(m_Extractor.outputPath());
    for (const QString& name : m_Extractor.fileNames())
        if (!name.isEmpty())
            fileModel()->appendRow(new QStandardItem(name));
}

void qwKVQ108::handle_onTableViewSelect_FilaName(const QModelIndex& index)
{
    const QString name = fileModel()->index(index.row(), 0).data().toString();
    // Emptied before the path is checked, so even a click on a vanished file leaves no lines of
    // the earlier station in view.
    showLines({});
    const QString path = m_Extractor.existingEntry(name);
    if (path.isEmpty())
        return; // vanished: the stations stay
    // Read on the worker; the stations shown stay until it is through. A
    // later click abandons this read.
    setBusy(true);
    m_Status->setText(QStringLiteral("Reading %1 ...").arg(name));
    m_Read->start(path);
}

// Replaces the station table only once the extractor answers Opened. On any other answer the table
// stays as it was and the status line names the file that could not be read.
void qwKVQ108::handle_ReadFinished(const QString& path, bool scanned)
{
    setBusy(false);
    const QString name = QFileInfo(path).fileName();
    if (m_Extractor.takeScan(path, scanned, m_Read->takeLog()) != xClassBLogExtractor::Open::Opened) {
        m_Status->setText(QStringLiteral("Cannot read %1").arg(name));
        return;
    }
    fillStationTable();
    m_Status->setText(QStringLiteral("%1: %2 station(s)").arg(name).arg(m_Extractor.log().stationCount()));
}

// Override cursors form a stack, so each one set needs one restore. The test against m_Busy keeps
// the two paired: clicking a second file during a read sets no second cursor, and setBusy(false)
// with none set leaves a cursor of other code alone.
void qwKVQ108::setBusy(bool busy)
{
    if (busy == m_Busy)
        return;
    m_Busy = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void qwKVQ108::fillStationTable()
{
    QStandardItemModel* model = stationModel();
    model->removeRows(0, model->rowCount());
    const xClassBLog& log = m_Extractor.log();
    const bool sorting = m_StationTable->isSortingEnabled();
    m_StationTable->setSortingEnabled(false); // rows stay in first-appearance order while filled
    for (size_t i = 0; i < log.stationCount(); ++i) {
        const xClassBStation& station = log.station(i);
        auto* mmsi = new QStandardItem(QStringLiteral("%1").arg(station.m_MMSI));
        // The number itself rides along for handle_onTableViewSelect_Mmsi(), which then need not
        // parse the cell's text.
        mmsi->setData(station.m_MMSI, Qt::UserRole);
        model->appendRow({mmsi, new QStandardItem(xClassBLogExtractor::latitudeText(station)),
                          new QStandardItem(xClassBLogExtractor::longitudeText(station))});
    }
    // If sorting was on, this sorts the filled table at once by the header's current sort column.
    m_StationTable->setSortingEnabled(sorting);
}

// The row is looked up in the model as it stands now. Sorting moves the items themselves, so a
// clicked row still leads to its own station.
void qwKVQ108::handle_onTableViewSelect_Mmsi(const QModelIndex& index)
{
    const QStandardItem* item = stationModel()->item(index.row(), ColMmsi);
    if (!item)
        return;
    const quint32 mmsi = item->data(Qt::UserRole).toUInt();
    qDebug().noquote() << "MMSI selected" << item->text();
    m_OutputField->setText(m_Extractor.outputPath(mmsi));
    showLines(m_Extractor.stationLines(mmsi));
    // This has to follow showLines(), which clears m_ShownBytes: set earlier, the bytes would be
    // gone and saveLog() would get none to match the lines with.
    m_ShownBytes = m_Extractor.stationBytes(mmsi);
}

// A fill still running is stopped first; its remaining slices would otherwise land in the new
// text. An empty list takes the short path and just clears the view.
void qwKVQ108::showLines(QStringList lines)
{
    m_ShownBytes.clear();
    m_FillTimer.stop();
    m_PendingLines.clear();
    if (lines.size() <= m_LinesPerSlice) {
        m_LinesView->setPlainText(lines.join(QLatin1Char('\n')));
        setFilling(false);
        return;
    }
    // A station with tens of thousands of lines fills the view a slice per
    // turn of the event loop; Send Log and Save Log wait for the whole text.
    m_LinesView->clear();
    m_PendingLines = std::move(lines);
    m_PendingAt = 0;
    setFilling(true);
    m_FillTimer.start(0);
}

// Adds the next slice and stops the timer after the last one. Were m_LinesPerSlice 1000, a station
// of 2500 lines would take three turns: n is 1000, 1000, then 2500 - 2000 = 500, which brings
// m_PendingAt to 2500 and lets the code run on to the clean-up.
void qwKVQ108::fillSlice()
{
    const int n = std::min(m_LinesPerSlice, int(m_PendingLines.size()) - m_PendingAt);
    // appendPlainText() starts a new paragraph by itself, so no newline is needed between two
    // slices.
    m_LinesView->appendPlainText(m_PendingLines.mid(m_PendingAt, n).join(QLatin1Char('\n')));
    m_PendingAt += n;
    if (m_PendingAt < m_PendingLines.size())
        return;
    m_FillTimer.stop();
    m_PendingLines.clear();
    m_LinesView->moveCursor(QTextCursor::Start);
    setFilling(false);
}

// m_Filling is set before updateSendLogButton(), which reads it. The view is read-only meanwhile
// so that typing cannot mix with the slices still to come; appending from code works all the same.
void qwKVQ108::setFilling(bool filling)
{
    m_Filling = filling;
    updateSendLogButton();
    m_SaveLog->setEnabled(!filling);
    m_LinesView->setReadOnly(filling);
}

// The button's text and state follow from isSendingCommands() and m_Filling, so this has to be
// called after either of them changes.
void qwKVQ108::updateSendLogButton()
{
    const bool sending = isSendingCommands();
    m_SendLog->setText(QLatin1String(sending ? StopSendText : SendLogText));
    // A send can be stopped whatever the view does meanwhile.
    m_SendLog->setEnabled(sending || !m_Filling);
}

// The same button starts and stops a send. What goes out is the view's document, so edits made in
// the view are sent too. A false return from sendCommands() leaves the button as it was.
void qwKVQ108::handle_SendLog()
{
    if (isSendingCommands()) {
        cancelCommands(); // the end comes through sendLogEnded
        return;
    }
    // Its start and each line sent show in the status line (signal_SendCommandsProgress).
    if (sendCommands(m_LinesView->document(), xSendData_NMEA0183, SendLogIntervalMs))
        updateSendLogButton();
}

void qwKVQ108::sendLogEnded(bool complete, int failedIndex)
{
    m_Status->setText(sendLogEndText(complete, failedIndex, m_SendLogTotal, sendCommandsFailure()));
    updateSendLogButton();
}

QString qwKVQ108::sendLogProgressText(int sent, int total)
{
    return QStringLiteral("Send Log: line %1 of %2").arg(sent).arg(total);
}

QString qwKVQ108::sendLogEndText(bool complete, int failedIndex, int total, const xTxOutcome& failure)
{
    if (complete)
        return QStringLiteral("Send Log complete: %1 line(s) sent").arg(total);
    // Stopped by the user: the line on its way then may have gone or not;
    // those after it did not.
    if (failure.reason == QLatin1String(xTxOutcome::Cancelled)) {
        if (failure.result == xTxOutcome::Interrupted)
            return QStringLiteral("Send Log stopped at line %1 of %2: it was on its way and may have reached the "
                                  "device; the lines after it were not sent")
                .arg(failedIndex + 1)
                .arg(total);
        return QStringLiteral("Send Log stopped before line %1 of %2").arg(failedIndex + 1).arg(total);
    }
    // The reason is filled in last, so a percent sign followed by a digit inside it is not taken
    // for a placeholder.
    const QString failed =
        QStringLiteral("Send Log failed at line %1 of %2: %3").arg(failedIndex + 1).arg(total).arg(failure.reason);
    // A written line has left the port; the device may have gone before it
    // got there, which nothing here can see.
    if (failure.isLinkEnd() && failedIndex > 0)
        return failed + QStringLiteral("; the lines before it were written, but the last of them may not have "
                                       "reached the device");
    return failed;
}

// Saves the text as edited in the view, under the path as edited in the output field. Filling
// disables the button, so a click cannot save a half-filled view.
void qwKVQ108::handle_SaveLog()
{
    // The extractor refuses the log being read; the outcome shows under the buttons.
    // The view's lines as it holds them (its plain text would turn a
    // no-break space into a blank); a line still showing one of the log's
    // is written as the log's own bytes.
    const QString path = m_OutputField->text();
    QStringList lines;
    for (QTextBlock block = m_LinesView->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    m_Status->setText(xClassBLogExtractor::saveText(m_Extractor.saveLog(lines, m_ShownBytes, path), path));
}

// --- the message composer ----------------------------------------------------

void qwKVQ108::showEncoded(Row row, const xClassBEncoded& encoded)
{
    m_Payload[size_t(row)]->setText(encoded.m_Payload);
    m_Sentence[size_t(row)]->setText(encoded.m_Sentence);
    m_RowError[size_t(row)] = encoded.m_Error;
    // The name is an input of Msg 24A alone, so that row's error is the one shown on the field.
    if (row == Row24A) {
        m_Name->setTheError(!encoded.m_Error.isEmpty());
        m_Name->setToolTip(encoded.m_Error);
    }
    // Setting the sentence above may already have run updateSendButton() through textChanged,
    // while m_RowError still held the previous outcome. This call settles it, and also covers a
    // new error that comes with unchanged text.
    updateSendButton();
}

// Gives the first reason that holds the ticked rows back, or an empty string when they may go.
// Within a row the order is encoding error, MMSI, converter (Msg 18 alone, the one message with a
// position), empty sentence; the link's check comes last, over all ticked sentences. With 24A and
// 24B ticked and just the 24B sentence empty, the answer is "Not sent: the Msg 24B sentence is
// empty." and 24A waits too.
QString qwKVQ108::sendRefusal() const
{
    static const char* const names[3] = {"Msg 18", "Msg 24A", "Msg 24B"};
    bool ticked = false;
    for (size_t i = 0; i < 3; ++i) {
        if (!m_RowBox[i]->isChecked())
            continue;
        ticked = true;
        if (!m_RowError[i].isEmpty())
            return m_RowError[i];
        // Every message names the station: a short MMSI would go padded
        // with zeros the field does not show, nine zeros names none.
        if (const QString why = mmsiRefusal(); !why.isEmpty())
            return why;
        // A converter field the user left on text it does not take: the
        // position it shows is not the one that would go.
        if (i == size_t(Row18))
            if (const QString why = converterRefusal(); !why.isEmpty())
                return why;
        // An emptied sentence would send nothing and say nothing.
        if (m_Sentence[i]->text().trimmed().isEmpty())
            return QStringLiteral("Not sent: the %1 sentence is empty.").arg(QLatin1String(names[i]));
    }
    if (!ticked)
        return QStringLiteral("Tick the messages to send.");
    // The ticked sentences go together or not at all: one the link would
    // refuse holds the others too, rather than leave the device some of them.
    QStringList lines;
    for (size_t i = 0; i < 3; ++i)
        if (m_RowBox[i]->isChecked())
            lines << m_Sentence[i]->text();
    return batchRefusal(lines, xSendData_NMEA0183);
}

QString qwKVQ108::mmsiRefusal() const
{
    // The field's own refusal: its error state and tool tip say the same.
    const QString why = m_Mmsi->refusal();
    return why.isEmpty() ? QString() : QStringLiteral("Not sent: Source MMSI: ") + why;
}

// Works everything out from the present state of the fields and boxes, so it can follow any edit.
// It writes to labels and the button, not to the fields connected to it, and so does not set
// itself off again.
void qwKVQ108::updateSendButton()
{
    // Text the converter does not take says why in sight, whichever row is ticked.
    const QString converter = converterRefusal();
    m_ConverterNotice->setText(converter);
    m_ConverterNotice->setVisible(!converter.isEmpty());
    const QString why = sendRefusal();
    m_Send->setEnabled(why.isEmpty());
    m_Send->setToolTip(why);
    // In sight as well: what holds a ticked row, or, before one is ticked,
    // the MMSI as typed that no message may name.
    const bool ticked =
        std::any_of(m_RowBox.begin(), m_RowBox.end(), [](const xqCheckBox* box) { return box->isChecked(); });
    const QString shown = ticked ? why : mmsiRefusal();
    m_SendNote->setText(shown);
    m_SendNote->setVisible(!shown.isEmpty());
}

void qwKVQ108::handle_DataChange_18()
{
    // Four digits after the minute match the editor's unit, a ten-thousandth of a minute.
    m_Position->setMinuteFractionDigit(4);
    if (const QString why = m_Position->errorText(); !why.isEmpty()) {
        // An editor that cannot give a position still has to replace the row's outcome: the old
        // sentence would otherwise stay in its field, ready to be sent with a position no longer
        // shown.
        xClassBEncoded refused;
        refused.m_Error = why;
        showEncoded(Row18, refused);
        return;
    }
    showEncoded(Row18, m_Composer.buildMsg18(m_Mmsi->text(), m_Position->latitude(), m_Position->longitude()));
}

// Both rows are encoded again whichever of MMSI, name and type was edited, which also replaces a
// sentence the user changed by hand.
void qwKVQ108::handle_DataChange_24()
{
    showEncoded(Row24A, m_Composer.buildMsg24A(m_Mmsi->text(), m_Name->text()));
    showEncoded(Row24B, m_Composer.buildMsg24B(m_Mmsi->text(), m_Type->value()));
}

void qwKVQ108::setInitialValue()
{
    m_Position->setLatLon(InitialLatitude, InitialLongitude);
}

void qwKVQ108::handle_Send()
{
    // Asked again at the click: the button shows the answer of the last updateSendButton() call,
    // and what batchRefusal() says may have changed since without an edit.
    if (!sendRefusal().isEmpty())
        return; // the button's tool tip says why
    // The sentences go out as their fields read, hand edits included.
    for (size_t i = 0; i < 3; ++i)
        if (m_RowBox[i]->isChecked())
            sendCommand(m_Sentence[i]->text(), xSendData_NMEA0183);
}

namespace {
// No value means that the three texts make no position. In the unit of InitialLatitude, the parts
// 26, 30 and 36 come to 15600000 + 300000 + 6000 = 15906000.
std::optional<int32_t> dmsOf(const std::array<xqLineEdit*, 3>& fields)
{
    return xPositionConverter::fromDms(fields[0]->text(), fields[1]->text(), fields[2]->text());
}
} // namespace

void qwKVQ108::handle_onPositionChange_DMS_Lat()
{
    const auto v = dmsOf(m_LatDms);
    markDmsFields(m_LatDms, v.has_value());
    // This tests whether there is a value, not whether it is non-zero: 0, the equator, is a
    // position like any other.
    if (v)
        m_Position->setLatitude(*v);
    // Needed even when the position did not move: a text going from refused to taken, or back,
    // changes converterRefusal() without a change in m_Position.
    updateSendButton();
}

// As with the latitude, a refused text leaves the longitude as last set, and converterRefusal()
// holds Msg 18 back until the text is mended.
void qwKVQ108::handle_onPositionChange_DMS_Lon()
{
    const auto v = dmsOf(m_LonDms);
    markDmsFields(m_LonDms, v.has_value());
    if (v)
        m_Position->setLongitude(*v);
    updateSendButton();
}

// The decimal mark is asked of the default locale at each call, so the text names the mark in
// force at that moment.
QString qwKVQ108::dmsRefusal()
{
    return QStringLiteral("Position not changed: degrees and minutes in whole numbers, minutes 0 to 59, seconds a "
                          "number below 60 with \"%1\" as the decimal mark (an empty part is 0); a sign only before the "
                          "degrees, for the whole position.")
        .arg(QLocale().decimalPoint());
}

// The three fields are judged as one position and so are marked together: a minute of 75 marks the
// degrees and seconds as well. Once the text is taken, both mark and tool tip are cleared.
void qwKVQ108::markDmsFields(const std::array<xqLineEdit*, 3>& fields, bool taken)
{
    for (xqLineEdit* field : fields) {
        field->setTheError(!taken);
        field->setToolTip(taken ? QString() : dmsRefusal());
    }
}

// Gives the first reason found: the degree, minute and second fields come before the degree-only
// ones, and there latitude before longitude. An empty string means that no converter field holds a
// refused text.
QString qwKVQ108::converterRefusal() const
{
    if (!dmsOf(m_LatDms) || !dmsOf(m_LonDms))
        return dmsRefusal();
    return m_LatDegrees->refusal().isEmpty() ? m_LonDegrees->refusal() : m_LatDegrees->refusal();
}

// An edit of either field reads both, and each text that is taken sets its coordinate: 26 and a
// half degrees gives 26.5 * 600000 = 15900000. A refused text leaves its coordinate standing.
void qwKVQ108::handle_DegreeOnlyChange()
{
    const auto v = xPositionConverter::fromDegrees(m_LatDegrees->text(), xPositionConverter::LatitudeLimit);
    const auto w = xPositionConverter::fromDegrees(m_LonDegrees->text(), xPositionConverter::LongitudeLimit);
    if (v)
        m_Position->setLatitude(*v);
    if (w)
        m_Position->setLongitude(*w);
    updateSendButton();
}

// %1 stands twice in the text and one arg() fills both, so a limit of 90 reads "from -90 to 90".
QString qwKVQ108::degreeRefusal(int limit)
{
    return QStringLiteral("Position not changed: decimal degrees from -%1 to %1, with \"%2\" as the decimal mark.")
        .arg(limit)
        .arg(QLocale().decimalPoint());
}

// The limit, in whole degrees, also picks the bound: 90 means latitude, any other value longitude.
// Empty text is tested first, so a blank field counts as unused, not as wrong.
QString qwKVQ108::degreeTextRefusal(const QString& text, int limit)
{
    const int32_t bound = limit == 90 ? xPositionConverter::LatitudeLimit : xPositionConverter::LongitudeLimit;
    return text.isEmpty() || xPositionConverter::fromDegrees(text, bound) ? QString() : degreeRefusal(limit);
}

// The value is in ten-thousandths of a minute, as setLatLon() takes it. The editor must not be
// null.
int qwKVQ108::getLatitude(const qwGnssPosition* editor)
{
    return editor->latitude();
}

// Same unit and same condition as getLatitude(): an editor set to 122 degrees E gives 73200000.
int qwKVQ108::getLongitude(const qwGnssPosition* editor)
{
    return editor->longitude();
}
