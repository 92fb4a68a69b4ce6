// Start-up reads the scripture on a second thread while the application
// object is made, and that thread may touch Qt first. Here another thread
// certainly does, and lives on while the object is made: the application
// must still take the thread that claimed to be the main one as its main
// thread, or its event loop is lost. A plain program: a test harness would
// make the application first.

#include "app/startup.h"

#include <QApplication>

#include <cstdio>
#include <future>
#include <thread>

namespace {

bool misplaced = false;

void noteMessage(QtMsgType, const QMessageLogContext &, const QString &p_Message)
{
    if (p_Message.contains(QLatin1String("not created in the main() thread")))
        misplaced = true;
    std::fprintf(stderr, "%s\n", qPrintable(p_Message));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(noteMessage);
    claimMainThread();
    std::promise<void> touched, made;
    std::thread early([&touched, &made] {
        const QObject object;
        touched.set_value();
        made.get_future().wait();
    });
    touched.get_future().wait();
    {
        QApplication app(argc, argv);
        made.set_value();
    }
    early.join();
    std::fprintf(stderr, misplaced ? "FAIL: the application was made off the main thread\n" : "PASS\n");
    return misplaced ? 1 : 0;
}
