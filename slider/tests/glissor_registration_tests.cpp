// Drives the slider library the way the player does: it is never linked,
// only registered, found through the classes tree and loaded by its class
// identity.
#include "platform/classes/classes_tree.h"
#include "slider/host/glissor_registration.h"
#include "slider/host/slider_loader.h"
#include "testsupport/table_row.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

using namespace glissor;

// Classes-tree key whose default value holds the library path that the loader opens for this class
// identity.
const QString kServerKey = QStringLiteral("CLSID\\{A7A988A9-164F-11D1-90E5-000000000000}\\InprocServer32");

// Entry points looked up by name; any missing one stays null.
struct LibraryEntryPoints {
    GlissorRegisterServerFn registerServer = nullptr;
    GlissorUnregisterServerFn unregisterServer = nullptr;
    GlissorGetClassObjectFn getClassObject = nullptr;
    GlissorCanUnloadNowFn canUnloadNow = nullptr;
};

// What a registration tool does: open the library file and call in.
LibraryEntryPoints openLibrary()
{
    // RTLD_NOW resolves every symbol while opening, so an incomplete library fails here rather
    // than at its first call.
    void* handle = dlopen(GLISSOR_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle, nullptr) << dlerror();
    LibraryEntryPoints e;
    // Without a handle, all pointers stay null and the caller's ASSERT stops the test.
    if (!handle)
        return e;
    e.registerServer = reinterpret_cast<GlissorRegisterServerFn>(dlsym(handle, "DllRegisterServer"));
    e.unregisterServer = reinterpret_cast<GlissorUnregisterServerFn>(dlsym(handle, "DllUnregisterServer"));
    e.getClassObject = reinterpret_cast<GlissorGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    e.canUnloadNow = reinterpret_cast<GlissorCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
    return e;
}

TEST(GlissorRegistration, RegisterCreateByClassIdUseAndUnregister)
{
    const LibraryEntryPoints library = openLibrary();
    ASSERT_TRUE(library.registerServer && library.unregisterServer && library.getClassObject && library.canUnloadNow);

    // Registration writes the server path, the name-to-identity and identity-to-name links, the
    // type library and both interface names.
    ASSERT_EQ(library.registerServer(), kOk);
    EXPECT_EQ(classes::readValue(kServerKey), QFileInfo(GLISSOR_LIBRARY_PATH).absoluteFilePath());
    EXPECT_EQ(classes::readValue("Glissor.AxSlider\\CLSID"), "{A7A988A9-164F-11D1-90E5-000000000000}");
    EXPECT_EQ(classes::readValue("CLSID\\{A7A988A9-164F-11D1-90E5-000000000000}\\ProgID"), "Glissor.AxSlider");
    EXPECT_EQ(classes::readValue("TypeLib\\{A7A988AB-164F-11D1-90E5-000000000000}\\1.0"), "Glissor");
    EXPECT_EQ(classes::readValue("Interface\\{A7A988A8-164F-11D1-90E5-000000000000}"), "_AxSlider");
    EXPECT_EQ(classes::readValue("Interface\\{A7A988AA-164F-11D1-90E5-000000000000}"), "__AxSlider");
    // Nothing has been created yet, so the library reports that it may be unloaded.
    EXPECT_EQ(library.canUnloadNow(), kOk);

    {
        QWidget window;
        SliderLoader loader({}, {}); // the registration only, no fallback
        QImage track(13, 60, QImage::Format_RGB888);
        QImage knob(10, 6, QImage::Format_RGB888);
        // The property map is loaded into the new control, so MaxValue is 655 from the start.
        std::unique_ptr<AxSliderHost> slider = loader.create(&window, {{"MaxValue", 655}});
        ASSERT_TRUE(slider) << loader.error().toStdString();
        EXPECT_EQ(loader.loadedFrom(), QFileInfo(GLISSOR_LIBRARY_PATH).absoluteFilePath());
        // A live control keeps the library in use.
        EXPECT_EQ(library.canUnloadNow(), kFalse);
        ASSERT_NE(slider->widget(), nullptr);
        EXPECT_EQ(slider->widget()->parentWidget(), &window);
        EXPECT_EQ(slider->maxValue(), 655);
        EXPECT_EQ(slider->setLinePicture(track), kOk);
        EXPECT_EQ(slider->widget()->size(), QSize(13, 60));
        // A refused maximum comes back through the host as kInvalidPropertyValue.
        EXPECT_EQ(slider->setMaxValue(0), kInvalidPropertyValue);

        QSignalSpy moving(slider.get(), &AxSliderHost::sliderIsMoving);
        // 635 is in range; 50 more pins at 655 and reports 20; 0 raises nothing, so two events in
        // all.
        slider->moveKnobBy(635);
        slider->moveKnobBy(50);
        slider->moveKnobBy(0);
        ASSERT_EQ(moving.count(), 2);
        EXPECT_EQ(moving.at(0), (QVariantList{short(635), short(635), short(0)}));
        EXPECT_EQ(moving.at(1), (QVariantList{short(655), short(20), short(0)}));
    }
    // Once the handle and window are gone, no live object remains and unloading is allowed again.
    EXPECT_EQ(library.canUnloadNow(), kOk);

    // Unregistering removes the identity's key and both links checked below.
    ASSERT_EQ(library.unregisterServer(), kOk);
    EXPECT_FALSE(classes::ClassesTree().keyExists("CLSID\\{A7A988A9-164F-11D1-90E5-000000000000}"));
    EXPECT_FALSE(classes::readValue("Glissor.AxSlider\\CLSID").has_value());
    EXPECT_FALSE(classes::readValue("Interface\\{A7A988A8-164F-11D1-90E5-000000000000}").has_value());

    QWidget window;
    SliderLoader registeredOnly({}, {});
    // With the registration gone and no fallback, create fails and leaves an error explaining why.
    EXPECT_FALSE(registeredOnly.create(&window));
    EXPECT_FALSE(registeredOnly.error().isEmpty());
}

TEST(GlissorRegistration, UnregisteredLibraryIsFoundBesideTheProgram)
{
    // Test programs live in bin/ and the library in lib/, as in any build tree.
    QWidget window;
    SliderLoader loader;
    std::unique_ptr<AxSliderHost> slider = loader.create(&window);
    ASSERT_TRUE(slider) << loader.error().toStdString();
    EXPECT_EQ(QFileInfo(loader.loadedFrom()).canonicalFilePath(), QFileInfo(GLISSOR_LIBRARY_PATH).canonicalFilePath());
    // A control created without properties shows the defaults: a maximum of 500 and the built-in
    // track size.
    EXPECT_EQ(slider->maxValue(), 500);
    EXPECT_EQ(slider->widget()->size(), QSize(29, 193));
}

TEST(GlissorRegistration, StaleRegistrationFallsBackAndUnknownIdentitiesAreRefused)
{
    // Points the registration at a file that does not exist.
    ASSERT_TRUE(classes::editTree([](classes::ClassesTree& t) {
        t.setValue(kServerKey, {}, "/nowhere/libglissor.so");
        return true;
    }));
    QWidget window;
    SliderLoader loader;
    // The default loader falls back to the library found beside the program.
    EXPECT_TRUE(loader.create(&window)) << loader.error().toStdString();
    SliderLoader noFallback({}, {});
    EXPECT_FALSE(noFallback.create(&window));
    // Without a fallback, the error names the stale path.
    EXPECT_TRUE(noFallback.error().contains("/nowhere/libglissor.so"));

    const LibraryEntryPoints library = openLibrary();
    // A non-null sentinel shows that a failed getClassObject clears the out pointer.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(library.getClassObject("{00000000-0000-0000-0000-000000000000}", kClassFactoryId, &object),
              kClassNotAvailable);
    EXPECT_EQ(object, nullptr);
    // For this class only the class-factory interface is handed out; asking for the control's
    // interface directly is refused.
    EXPECT_EQ(library.getClassObject(kClassId, kDefaultInterfaceId, &object), kNoInterface);
    ASSERT_EQ(library.getClassObject(kClassId, kClassFactoryId, &object), kOk);
    auto* factory = static_cast<ClassFactory*>(object);
    void* control = nullptr;
    // The factory refuses the event interface; only the default interface creates a control.
    EXPECT_EQ(factory->createInstance(&window, kEventInterfaceId, &control), kNoInterface);
    // The factory is released here so it does not keep the library in use.
    factory->release();
    // The whole CLSID branch is removed so the stale entry does not reach later tests.
    classes::editTree([](classes::ClassesTree& t) {
        t.removeKey("CLSID");
        return true;
    });
}

TEST(GlissorRegistration, AHostRegistersTheLibraryInAnEmptyTreeAndCreatesByClassIdentity)
{
    const QString libraryDir = QFileInfo(GLISSOR_LIBRARY_PATH).absolutePath();
    const QString library = QFileInfo(GLISSOR_LIBRARY_PATH).absoluteFilePath();
    // Starts from no tree file at all.
    QFile::remove(classes::defaultTreePath());

    QString error;
    // No searched directory holds the library, so registration fails and the error names the file
    // it looked for.
    EXPECT_FALSE(ensureRegistered({"/nowhere"}, &error));
    EXPECT_TRUE(error.contains("libglissor.so")) << error.toStdString();

    // Directories are searched in order, and the missing one is skipped.
    ASSERT_TRUE(ensureRegistered({"/nowhere", libraryDir}, &error)) << error.toStdString();
    EXPECT_EQ(registeredLibrary(), library);
    EXPECT_EQ(classes::readValue("CLSID\\{A7A988A9-164F-11D1-90E5-000000000000}\\ProgID"), "Glissor.AxSlider");
    EXPECT_EQ(classes::readValue("Glissor.AxSlider\\CLSID"), "{A7A988A9-164F-11D1-90E5-000000000000}");

    // Both of the player's sliders come through the tree alone, and each
    // moves by itself.
    QWidget window;
    SliderLoader treeOnly({}, {});
    // Two controls from one loader are separate objects, each with its own position.
    std::unique_ptr<AxSliderHost> master = treeOnly.create(&window);
    std::unique_ptr<AxSliderHost> cd = treeOnly.create(&window);
    ASSERT_TRUE(master && cd) << treeOnly.error().toStdString();
    QSignalSpy masterMoves(master.get(), &AxSliderHost::sliderIsMoving);
    QSignalSpy cdMoves(cd.get(), &AxSliderHost::sliderIsMoving);
    master->moveKnobBy(100);
    cd->moveKnobBy(700);
    ASSERT_EQ(masterMoves.count(), 1);
    ASSERT_EQ(cdMoves.count(), 1);
    EXPECT_EQ(masterMoves.at(0).at(0), short(100));
    // 700 from 0 pins at the default maximum of 500.
    EXPECT_EQ(cdMoves.at(0).at(0), short(500));

    // A registration whose file has gone is replaced by the library found.
    ASSERT_TRUE(classes::editTree([](classes::ClassesTree& t) {
        t.setValue(kServerKey, {}, "/nowhere/libglissor.so");
        return true;
    }));
    // registeredLibrary answers empty when the registered file no longer exists.
    EXPECT_EQ(registeredLibrary(), "");
    EXPECT_TRUE(ensureRegistered({libraryDir}));
    EXPECT_EQ(registeredLibrary(), library);

    EXPECT_EQ(unregisterLibrary(library), kOk);
    EXPECT_FALSE(classes::ClassesTree().keyExists("CLSID\\{A7A988A9-164F-11D1-90E5-000000000000}"));
    // Unregistering a file that cannot be opened reports kClassNotAvailable and puts the path in
    // the error.
    EXPECT_EQ(unregisterLibrary("/nowhere/libglissor.so", &error), kClassNotAvailable);
    EXPECT_TRUE(error.contains("/nowhere/libglissor.so"));
}

TEST(GlissorRegistration, MembersAnswerByNameAndByTheirFixedIds)
{
    const LibraryEntryPoints library = openLibrary();
    void* object = nullptr;
    ASSERT_EQ(library.getClassObject(kClassId, kClassFactoryId, &object), kOk);
    auto* factory = static_cast<ClassFactory*>(object);
    QWidget window;
    void* created = nullptr;
    // The caller owns the reference returned here and must release it.
    ASSERT_EQ(factory->createInstance(&window, kDefaultInterfaceId, &created), kOk);
    factory->release();
    auto* control = static_cast<AxSliderDispatch*>(created);

    struct Member {
        const char* name;
        int32_t id;
        const char* description;
    };
    const Member members[] = {
        {"LinePicture", 0x68030002, "Returns/sets a graphic to be displayed in a control."},
        {"KnobPicture", 0x68030001, "Returns/sets a graphic to be displayed in a control."},
        {"MaxValue", 0x68030000, ""},
        {"remoteit", 0x6003000D, ""},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(tableRow(members, m));
        int32_t id = 0;
        QString description;
        // Lookup ignores case, as "remoteit" shows.
        EXPECT_EQ(control->getIdOfName(m.name, &id), kOk) << m.name;
        EXPECT_EQ(id, m.id) << m.name;
        EXPECT_EQ(control->getDocumentation(id, &description), kOk);
        EXPECT_EQ(description, m.description);
    }
    int32_t id = 0;
    EXPECT_EQ(control->getIdOfName("Value", &id), kUnknownName); // there is no value property

    QVariant result;
    QVariant tooBig(40000);
    QVariant text(QStringLiteral("many"));
    EXPECT_EQ(control->invoke(0x12345, InvokePropertyGet, nullptr, 0, &result), kMemberNotFound);
    // 40000 is above the 16-bit range, so the put fails with kOverflow before it reaches the
    // control.
    EXPECT_EQ(control->invoke(DispMaxValue, InvokePropertyPut, &tooBig, 1, nullptr), kOverflow);
    // Text that is not a number cannot become a distance.
    EXPECT_EQ(control->invoke(DispRemoteIt, InvokeMethod, &text, 1, nullptr), kTypeMismatch);
    EXPECT_EQ(control->invoke(DispRemoteIt, InvokeMethod, nullptr, 0, nullptr), kBadParamCount);
    // A string is neither an image, nor a pixmap, nor empty.
    EXPECT_EQ(control->invoke(DispKnobPicture, InvokePropertyPutRef, &text, 1, nullptr), kTypeMismatch);
    ASSERT_EQ(control->invoke(DispMaxValue, InvokePropertyGet, nullptr, 0, &result), kOk);
    EXPECT_EQ(result.toInt(), 500);

    // A container that does not allow the change keeps the old picture.
    struct RefusingSite final : ControlSite {
        bool canPropertyChange(int32_t) override { return false; }
    } site;
    control->setSite(&site);
    QVariant smaller(QImage(13, 60, QImage::Format_RGB888));
    // A refused change still returns kOk, but the control keeps its old size.
    EXPECT_EQ(control->invoke(DispLinePicture, InvokePropertyPutRef, &smaller, 1, nullptr), kOk);
    EXPECT_EQ(control->widget()->size(), QSize(29, 193));
    // With no site set, the gate allows every change.
    control->setSite(nullptr);
    EXPECT_EQ(control->invoke(DispLinePicture, InvokePropertyPutRef, &smaller, 1, nullptr), kOk);
    EXPECT_EQ(control->widget()->size(), QSize(13, 60));
    EXPECT_TRUE(control->isDirty());
    // This is the only reference, so release deletes the object, which in turn deletes the control
    // widget.
    control->release();
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty()); // the last reference ended the control
}

TEST(GlissorRegistration, DispatchByIdAndEventsThroughTheHost)
{
    QWidget window;
    SliderLoader loader;
    std::unique_ptr<AxSliderHost> slider = loader.create(&window);
    ASSERT_TRUE(slider);
    QSignalSpy start(slider.get(), &AxSliderHost::startOfMove);
    QSignalSpy end(slider.get(), &AxSliderHost::endOfMove);
    // The knob is already at the top, so no move event is expected.
    slider->moveKnobBy(-5); // already at the top
    // y = 150 is off the knob, so the press and release raise only start and end.
    QTest::mousePress(slider->widget(), Qt::LeftButton, {}, QPoint(14, 150));
    QTest::mouseRelease(slider->widget(), Qt::LeftButton, {}, QPoint(14, 150));
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(end.count(), 1);

    // A window that destroys its controls leaves the handle harmless.
    delete slider->widget();
    // The host sees the widget as gone: later calls do nothing, and the maximum reads as 0.
    EXPECT_EQ(slider->widget(), nullptr);
    slider->moveKnobBy(10);
    EXPECT_EQ(slider->maxValue(), 0);
}

} // namespace
