#pragma once
// Finds the slider library by the class identity registered in the classes
// tree, falling back to the library shipped beside the program, and creates
// AxSlider controls from it.
#include "slider/host/ax_slider_host.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace glissor {

class SliderLoader {
public:
    // Directories tried, in order, when the classes tree has no usable
    // registration: by default the program's own directory, ../lib beside
    // it (a build tree puts programs in bin/ and libraries in lib/) and the
    // installed library directory beside bin/.
    static QStringList defaultFallbackDirectories();

    explicit SliderLoader(QString classesTreePath = {}, QStringList fallbackDirectories = defaultFallbackDirectories());

    // A new control, child of parent, read from the host's stored properties
    // (an empty bag gives the built-in pictures and MaxValue 500). Null when
    // the library cannot be found or refuses; error() then says why.
    std::unique_ptr<AxSliderHost> create(QWidget* parent, const QVariantMap& storedProperties = {});

    const QString& error() const { return error_; }
    // The library file the last successful create came from.
    const QString& loadedFrom() const { return loadedFrom_; }

private:
    GlissorGetClassObjectFn openModule();

    QString treePath_;
    QStringList fallback_;
    QString error_;
    QString loadedFrom_;
};

} // namespace glissor
