#pragma once
// A splash window: a picture with a progress bar that fills in 100 uneven,
// never decreasing steps over its run time (5000 ms by default, one step
// every run time / 100), then closes itself (it is not deleted). The steps
// are 100 random values from 0 to 100, sorted, so the bar ends at the
// largest value drawn. The run starts at construction, shown or not.
//
// The bar is an unmanaged child until the owner calls setupDisp.
//
// GUI thread only.

#include <QList>
#include <QPixmap>
#include <QSplashScreen>

class xqProgressBar;

class xqSplashScreen : public QSplashScreen
{
    Q_OBJECT
public:
    static constexpr int DefaultDurationMs = 5000;
    static constexpr int Steps = 100;

    // `parent` is not used: a splash is always a window of its own. Tests
    // shorten the run with `durationMs`.
    explicit xqSplashScreen(const QPixmap& pixmap, QWidget* parent = nullptr, int durationMs = DefaultDurationMs);

    // Starts a new run: new random steps, scheduled from now.
    void init(QWidget* widget);
    void genRandomNumber();
    // Schedules the steps and the close on the current values.
    void setProgress();
    // Lays the bar out in `widget`.
    void setupDisp(QWidget* widget);
    // The 10 px red border, while the program's own themes are in use. The
    // sheet is bare declarations, so Qt applies it to the bar inside too; the
    // splash paints its picture over its own.
    void setupStyleSheet();
    // The declarations setupStyleSheet installs (empty without a theme).
    static QString genStyleSheet();

    xqProgressBar* progressBar() const { return m_ProgressBar; }
    QList<int> randomNumbers() const { return m_RandomNumbers; }
    int progressIndex() const { return m_ProgressIndex; }
    int duration() const { return m_Duration; }

public slots:
    // Shows the next step; a step past the last one changes nothing.
    void slot_UpdateProgress();

protected:
    void drawContents(QPainter* painter) override;

private:
    xqProgressBar* m_ProgressBar = nullptr;
    QList<int> m_RandomNumbers;
    int m_ProgressIndex = 0;
    int m_Duration = DefaultDurationMs;
    int m_RunTime = DefaultDurationMs; // what init starts a run with
};
