#include "app/application_title.h"
#include "app/error_display.h"
#include "app/locale_reader.h"
#include "app/main_window.h"
#include "app/message_boxes.h"
#include "app/window_font.h"
#include "core/arithmetic_mode.h"

#include <QApplication>
#include <QIcon>

// Sets the arithmetic mode and the number settings, builds the main window and runs the
// event loop until it is closed. A start-up that fails shows its error; either way the
// process ends with exit code 0.
int main(int argc, char* argv[]) {
    quorvel::SetArithmeticMode();
    ReadLocaleSettings(QLocale::system());
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(assets);
    TLocaleWatcher localeWatcher;
    application.installEventFilter(&localeWatcher);
    const QString executablePath = QCoreApplication::applicationFilePath();
    const QString title = ApplicationTitle(executablePath);
    QGuiApplication::setApplicationDisplayName(title);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quorvel.svg")));
    LoadTahoma();

    TQtMessageBoxes messageBoxes;
    TErrorDisplay errors(messageBoxes, title, ExecutableFileName(executablePath));
    errors.Run([&errors] {
        TForm1 Form1(errors);
        Form1.show();
        QApplication::exec();
    });
    return 0;
}
