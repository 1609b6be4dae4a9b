// Lumetrix, a tutor for contract bridge.
#include "INDEXFRM.h"
#include "shared/Appearance.h"
#include "shared/Messages.h"
#include "shared/ProgramState.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumetrix"));
    Appearance::SetUp(app);

    ProgramState state;
    state.ProgramFolder = QCoreApplication::applicationDirPath() + u'/';
    StandardDialogs dialogs;
    IndexForm index(state, dialogs);
    index.show();
    return app.exec();
}
