// The student's input held off while the title flashes (needs Qt Gui).
#pragma once

#include <QObject>
#include <functional>

// A lesson step that reaches a lesson title ends at the title's flash, and the rest of it
// runs when the flash is over. Whatever the student types or clicks in any window of the
// program meanwhile is dropped, so that nothing starts from the half-done step. Installed on
// the application; `holding` tells whether a flash is running, and `told` is called for each
// Enter dropped, so that the student hears it was not taken.
class InputHold : public QObject {
public:
    InputHold(std::function<bool()> holding, std::function<void()> told, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> holding;
    std::function<void()> told;
};
