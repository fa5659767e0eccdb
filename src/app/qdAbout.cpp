/*
 * Puts a logo, a version line and a read-only text under one another in a dialog. The constructor
 * creates the children in init before setupDisp lays them out, and ends with the dialog hidden.
 * The two text functions are static and depend on no dialog, so their texts can be read without
 * building one.
 */
#include "app/qdAbout.h"

#include "app/qManufacture.h"
#include "device/xData_AppVerison.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QCloseEvent>
#include <QPixmap>
#include <QVBoxLayout>

qdAbout::qdAbout(QWidget* parent) : xqDialog(parent)
{
    setObjectName(QStringLiteral("qdAbout"));
    init();
    setupDisp();
    hide();
}

QString qdAbout::versionLine()
{
    // The date and time are those at which this source file was compiled, so a build that does not
    // recompile it keeps the earlier stamp.
    return QString::fromStdString(xData_AppVerison::getAppVersion())
           + QStringLiteral(" (Build %1 %2)").arg(QLatin1String(__DATE__), QLatin1String(__TIME__));
}

QString qdAbout::noticeText()
{
    // qVersion() names the Qt library loaded at run time, which can differ from the one compiled
    // against.
    return QStringLiteral(
               "Copyright (C) ZARN. All rights reserved.\n"
               "\n"
               "This program uses Qt version %1.\n"
               "\n"
               "Qt is a C++ toolkit for cross-platform application development. Qt provides "
               "single-source portability across all major desktop operating systems.\n"
               "\n"
               "Qt is available under commercial licenses and under open source licenses. This "
               "program uses Qt under the GNU Lesser General Public License version 3 (LGPL v3), "
               "whose terms allow the Qt libraries to be replaced by a modified version.\n"
               "\n"
               "Qt is a trademark of The Qt Company Ltd. See https://www.qt.io/licensing/ for an "
               "overview of Qt licensing.")
        .arg(QLatin1String(qVersion()));
}

void qdAbout::init()
{
    setMinimumSize(100, 100);
    // CustomizeWindowHint turns off the default title bar buttons, leaving just the title and the
    // close button asked for here.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About"));

    m_Logo = new xqLabel(this);
    m_Logo->setPixmap(QPixmap::fromImage(qManufacture::getBrandLogo()));
    m_Version = new xqLabel(versionLine(), this);
    m_Notice = new xqPlainTextEdit(this);
    m_Notice->setReadOnly(true);
    m_Notice->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_Notice->setPlainText(noticeText());
}

void qdAbout::setupDisp()
{
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_Logo, 0);
    box->addWidget(m_Version, 0);
    box->addWidget(m_Notice, 0);
}

void qdAbout::closeEvent(QCloseEvent* event)
{
    hide();
    event->accept();
}
