#pragma once
// What the tests of the "Bin file" page share: its widgets by name, a file
// dropped on a field, a fixed clock and
// the firmware values of config.ini.

#include "tools/firmware/qwBinFileConvert.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QUrl>

#include <vector>

// Scrambler and marker values of the tests only.
inline const QByteArray tFirmwareIni = "[Firmware]\nScramblerXor=0x5A\nScramblerAdd=0x21\nMarkerTag=0x12345678\n"
                                       "[Service]\nMidGuard=12345678\n";

// Writes config.ini in the working folder; the reader looks at it again on
// every call, and a rewrite within one clock tick must still count.
inline bool tWriteIni(const QByteArray& text)
{
    static int writes = 0;
    QFile file(QStringLiteral("config.ini"));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
        return false;
    return file.setFileTime(QDateTime::currentDateTime().addSecs(++writes), QFileDevice::FileModificationTime);
}

inline bool tWriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray tReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// n bytes of i mod 251: no two blocks alike.
inline QByteArray tFirmware(int n, int seed = 0)
{
    QByteArray bytes(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        bytes[i] = char((i + seed) % 251);
    return bytes;
}

inline std::vector<uint8_t> tBytes(const QByteArray& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The file a user drops from the desktop onto the field.
inline bool tDrop(QWidget* field, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &drop);
    return true;
}

// The page's widgets, found as a user sees them.
struct tBinFilePage
{
    explicit tBinFilePage(qwBinFileConvert* p) : page(p) {}

    xqLineEdit* field(const char* name) const { return page->findChild<xqLineEdit*>(QLatin1String(name)); }
    xqPushButton* button(const char* name) const { return page->findChild<xqPushButton*>(QLatin1String(name)); }
    xqLineEdit* boot() const { return field("bootloaderFile"); }
    xqLineEdit* app() const { return field("applicationFile"); }
    xqLineEdit* output() const { return field("outputFile"); }
    xqLineEdit* merge() const { return field("mergeFile"); }
    xqLineEdit* version() const { return field("version"); }
    xqLineEdit* modelCode() const { return field("modelCode"); }
    xqCheckBox* target(const QString& text) const
    {
        for (xqCheckBox* box : page->findChildren<xqCheckBox*>())
            if (box->text() == text)
                return box;
        return nullptr;
    }
    // A click where a user clicks a box: on its indicator or text (the rest
    // of a wide box does not take clicks).
    void clickTarget(const QString& text) const
    {
        xqCheckBox* box = target(text);
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        option.iconSize = box->iconSize();
        const QRect hit = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, hit.center());
    }
    QStringList log() const
    {
        const QString text = page->findChild<xqPlainTextEdit*>(QStringLiteral("log"))->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    qwBinFileConvert* page;
};

// 2024-01-31 09:58:07, the stamp "20240131_095807".
inline QDateTime tStampTime()
{
    return QDateTime(QDate(2024, 1, 31), QTime(9, 58, 7));
}
