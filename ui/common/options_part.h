#pragma once
// The options half of the edit dialog, as the dialog sees it: the dialog
// fills it at each opening, saves it first on OK and drops it on Cancel.
class QWidget;

class OptionsPart {
public:
    virtual ~OptionsPart() = default;
    // The controls, laid into the dialog's lower half.
    virtual QWidget* widget() = 0;
    // Fills every control from the settings store (runs at each opening).
    virtual void load() = 0;
    // OK's option steps, run before the disc part saves.
    virtual void save() = 0;
};
