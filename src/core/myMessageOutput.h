#pragma once
// The process-wide Qt message handler: every log message becomes one line on the
// standard error stream, "[%1 %2] %3" + CR LF, e.g. "[  12.045 Debug] hello".
// Each line is built whole and written with one call under a lock, so lines
// logged by different threads at once never interleave.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Install with qInstallMessageHandler(myMessageOutput) before anything else.
void myMessageOutput(QtMsgType type, const QMessageLogContext& context, const QString& msg);

// Restarts the clock of the time column and switches the output on; the
// model layer's warnings go to this log from then on.
void myMessageOutput_init();

// Type 0 switches the output on or off; any other type is ignored.
void myMessageOutput_setMsgEnabled(int type, bool enabled);

// Whether the output is on; the receive road asks before it formats a line
// per sentence that would only be thrown away.
bool myMessageOutput_isMsgEnabled();

// The line for a message logged `elapsedMs` after myMessageOutput_init, in the
// local 8-bit encoding, CR LF included; secrets in the message are masked
// (xqSecretLine), so no qDebug line anywhere shows one.
QByteArray myMessageOutput_line(qint64 elapsedMs, QtMsgType type, const QString& msg);
