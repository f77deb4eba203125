# cmake --install: the player, the slider library and the tools, the
# built-in theme and demo disc, and what the desktop needs to list the player
# (desktop entry, icon, metainfo) and a man page. The player looks for its
# shipped files in <prefix>/share/quillon, beside its bin/ directory.
set(quillon_share ${CMAKE_INSTALL_DATADIR}/quillon)

install(TARGETS quillon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS glissor LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS quillon_tcp_module LIBRARY DESTINATION ${QUILLON_TCP_MODULE_INSTALL_DIR})
foreach(tool quillon-cdctl quillon-cddb quillon-discdb quillon-discgen quillon-icongen quillon-render
        quillon-themegen)
    if(TARGET ${tool})
        install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

set(quillon_theme_files)
foreach(name back eject pause stop play next prev ff rr)
    list(APPEND quillon_theme_files ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.gif)
endforeach()
install(FILES ${quillon_theme_files} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/color.ini DESTINATION ${quillon_share})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/demo/demo.cue ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/demo/demo.bin
    DESTINATION ${quillon_share}/demo)

# The desktop entry starts the player by its installed absolute path, not
# through PATH. It is written when installing, so it names the prefix really
# installed into (cmake --install --prefix) and lands under DESTDIR when staged.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(quillon_entry_bindir "${CMAKE_INSTALL_BINDIR}")
else()
    set(quillon_entry_bindir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}")
endif()
install(CODE "
    set(entry_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    message(STATUS \"Installing: \${entry_dir}/quillon.desktop\")
    execute_process(COMMAND \"$<TARGET_FILE:quillon-desktopentry>\" \"\${entry_dir}\"
        \"${quillon_entry_bindir}/$<TARGET_FILE_NAME:quillon>\" RESULT_VARIABLE entry_result)
    if(NOT entry_result EQUAL 0)
        message(FATAL_ERROR \"Cannot write \${entry_dir}/quillon.desktop\")
    endif()
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry_dir}/quillon.desktop\")
")
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

configure_file(${CMAKE_SOURCE_DIR}/dist/quillon.metainfo.xml ${CMAKE_BINARY_DIR}/share/metainfo/org.example.quillon.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/share/metainfo/org.example.quillon.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(${CMAKE_SOURCE_DIR}/dist/quillon.1 ${CMAKE_BINARY_DIR}/share/man/man1/quillon.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/share/man/man1/quillon.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_test(NAME install_layout COMMAND sh ${CMAKE_SOURCE_DIR}/dist/check_install.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_layout PROPERTIES TIMEOUT ${QUILLON_TEST_TIMEOUT})
