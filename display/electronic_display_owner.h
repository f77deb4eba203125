#pragma once
// What the window holding a dot-matrix display's container implements to hear
// that an effect has finished (when the display's NotifyWhenFinished is set).
class CElectronicDisplay;

class ElectronicDisplayOwner {
public:
    virtual ~ElectronicDisplayOwner() = default;
    virtual void DotmarkElectronicDisplay_Finished(CElectronicDisplay& display) = 0;
};
