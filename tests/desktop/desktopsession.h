#pragma once

#include <QPoint>
#include <QProcessEnvironment>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class QProcess;

// A throw-away desktop for running the real program: an Xvfb screen, the
// helpers started on it and a real pointer driven by xdotool. Every helper
// is bounded in time, even if the test is killed before it can stop them.
class DesktopSession
{
public:
    explicit DesktopSession(const QString &p_LogFolder);
    ~DesktopSession();

    // The names of the given programs that cannot be found; empty when all are there.
    static QStringList missingPrograms(const QStringList &p_Programs);

    // Starts Xvfb on a free display; false when it does not come up.
    bool startX(QSize p_Screen);
    // Starts a long-running helper; its output goes to p_LogName in the log folder.
    QProcess *start(const QString &p_Program, const QStringList &p_Arguments,
                    const QProcessEnvironment &p_Environment, const QString &p_LogName);
    // Runs a short-lived tool to its end; true when it succeeds.
    bool run(const QString &p_Program, const QStringList &p_Arguments,
             const QProcessEnvironment &p_Environment, QByteArray *p_Output = nullptr,
             const QString &p_Folder = QString()) const;
    // Stops the helpers, the last started first.
    void stop();

    // Press p_Button at p_From, move to p_To in steps as a hand would, release,
    // then leave the pointer at p_Parking.
    bool drag(QPoint p_From, QPoint p_To, int p_Button, QPoint p_Parking) const;
    bool click(QPoint p_At, QPoint p_Parking) const;
    bool move(QPoint p_To) const;

    QProcessEnvironment x11Environment() const;
    QString runtimeFolder() const { return m_Runtime.path(); }
    QString logFolder() const { return m_LogFolder; }

private:
    bool pointer(const QStringList &p_Actions) const;

    QString m_LogFolder;
    QTemporaryDir m_Runtime; // private to this session: XDG_RUNTIME_DIR, configuration
    QString m_Display;
    std::vector<std::unique_ptr<QProcess>> m_Helpers;
};

// The drags that both desktops must treat alike: where the press lands (in
// the window), which X button, and whether the window follows.
void addDragRows();
