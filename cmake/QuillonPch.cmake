# Precompiled headers. Most of a translation unit's compile time here is
# spent parsing the same Qt, standard and GoogleTest headers, so three
# precompiled headers are built once and every target reuses one of them:
#
#   core     the standard library and the QtCore classes most files include
#   widgets  core, and the QtGui and QtWidgets classes the windows use
#   test     widgets, and GoogleTest
#
# A flavour links no more than it must: a macro its users define differently
# (QtTest's per-folder QT_TESTCASE_BUILDDIR) would make gcc refuse it.
# A target takes the largest one its own link libraries make available, so a
# file never sees a header its target could not include. Only gcc: clang
# refuses a precompiled header when a target defines a macro differently
# (Qt's QT_*_LIB), and the fuzz build uses clang. -Winvalid-pch makes a
# header gcc could not use a warning (an error under QUILLON_WERROR), so a
# flavour that stops fitting its users is seen at once.
option(QUILLON_PCH "Reuse precompiled Qt, standard and GoogleTest headers (gcc only)" ON)

set(quillon_pch_core_headers
    <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <mutex> <optional>
    <string> <utility> <vector>
    <QByteArray> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QString> <QStringList> <QTimer>)
set(quillon_pch_widgets_headers ${quillon_pch_core_headers}
    <QApplication> <QImage> <QLabel> <QPainter> <QPushButton> <QWidget>)
set(quillon_pch_test_headers ${quillon_pch_widgets_headers}
    <QTemporaryDir> <gtest/gtest.h>)

# Every target with sources, in this directory and below.
function(quillon_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        quillon_collect_targets(${sub} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Every target a target links, directly or through another target's
# interface (generator expressions are not followed).
function(quillon_link_closure target out)
    set(seen "")
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending item)
        if(NOT TARGET ${item} OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        get_target_property(type ${item} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${item} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link ${links})
            if(NOT link MATCHES "\\$<")
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(quillon_add_pch_flavour flavour)
    set(source ${CMAKE_BINARY_DIR}/pch/${flavour}.cpp)
    file(WRITE ${source} "// Compiled only to build the ${flavour} precompiled header.\n")
    add_library(quillon_pch_${flavour} STATIC ${source})
    target_link_libraries(quillon_pch_${flavour} PRIVATE ${ARGN})
    target_precompile_headers(quillon_pch_${flavour} PRIVATE ${quillon_pch_${flavour}_headers})
    target_compile_options(quillon_pch_${flavour} PRIVATE -Winvalid-pch)
endfunction()

# Called once every directory has added its targets.
function(quillon_use_precompiled_headers)
    if(NOT QUILLON_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    quillon_collect_targets(${CMAKE_SOURCE_DIR} targets)
    quillon_add_pch_flavour(core Qt6::Core)
    quillon_add_pch_flavour(widgets Qt6::Widgets)
    quillon_add_pch_flavour(test GTest::gtest Qt6::Widgets)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
        # Hidden visibility changes the flags a precompiled header was made with.
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
           OR visibility)
            continue()
        endif()
        quillon_link_closure(${target} links)
        if(quillon_testmain IN_LIST links)
            set(flavour test)
        elseif(Qt6::Widgets IN_LIST links)
            set(flavour widgets)
        elseif(Qt6::Core IN_LIST links)
            set(flavour core)
        else()
            continue()
        endif()
        target_precompile_headers(${target} REUSE_FROM quillon_pch_${flavour})
        target_compile_options(${target} PRIVATE -Winvalid-pch)
    endforeach()
endfunction()
