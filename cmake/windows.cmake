# The Windows layout: the game, the DLLs it needs and its resources in one folder, which runs
# wherever it is put (the build folder is laid out the same way). `cpack` makes the portable zip of
# that folder and an NSIS installer of the same files, with a Start-menu entry, the game's icon and
# an uninstaller. Included by cmake/install.cmake in place of the Debian/FHS layout.

set(ZD_WINDOWS_RESOURCES resources)
set_target_properties(zandrel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_compile_definitions(zdhost PRIVATE ZD_INSTALLED_RESOURCES="${ZD_WINDOWS_RESOURCES}"
                                          ZD_BUILT_RESOURCES="${ZD_WINDOWS_RESOURCES}")
# The game is a console program: its diagnostics, --help and the headless runs write to standard
# output, which a windowed (-mwindows) program does not have. sdl2.pc would add -mwindows, SDL2main
# and -Dmain=SDL_main, taking the game's own main away; SDL's CMake package keeps those in
# SDL2::SDL2main, which the game does not link.
if(NOT ZD_SDL2 STREQUAL "SDL2::SDL2")
  message(FATAL_ERROR "The Windows build needs SDL2's CMake package (SDL2Config.cmake), not sdl2.pc")
endif()

# The DLLs: those built with the libraries (SDL2_mixer.dll among them, which the game loads when
# sound starts, so no tool sees it linked) and the compiler's thread library. They are copied
# beside the game in the build folder too, so the build's programs start from there.
file(GLOB zd_library_dlls ${ZD_WINDOWS_PREFIX}/bin/*.dll)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE zd_thread_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_ABSOLUTE "${zd_thread_dll}")
  find_file(zd_thread_dll libwinpthread-1.dll PATHS /usr/${ZD_MINGW_TRIPLET}/lib REQUIRED NO_DEFAULT_PATH)
endif()
set(ZD_WINDOWS_DLLS ${zd_library_dlls} ${zd_thread_dll})
set(zd_copied_dlls)
foreach(dll IN LISTS ZD_WINDOWS_DLLS)
  get_filename_component(name ${dll} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${dll} ${CMAKE_BINARY_DIR}/${name}
                     DEPENDS ${dll} VERBATIM)
  list(APPEND zd_copied_dlls ${CMAKE_BINARY_DIR}/${name})
endforeach()
add_custom_target(zdwindowsdlls ALL DEPENDS ${zd_copied_dlls})
add_dependencies(zandrel zdwindowsdlls)

# The icon, from the sizes the content generator draws, for the program's file and the installer.
find_program(ZD_ICOTOOL icotool REQUIRED)
set(zd_icon_sizes 16 24 32 48 64 128 256)
set(zd_icon_pngs)
foreach(size IN LISTS zd_icon_sizes)
  list(APPEND zd_icon_pngs ${ZD_ICONS_DIR}/${size}x${size}/apps/${ZD_APP_ID}.png)
endforeach()
set(ZD_WINDOWS_ICON ${CMAKE_BINARY_DIR}/packaging/zandrel.ico)
add_custom_command(OUTPUT ${ZD_WINDOWS_ICON}
                   COMMAND ${ZD_ICOTOOL} --create --output=${ZD_WINDOWS_ICON} ${zd_icon_pngs}
                   DEPENDS zdresources ${CMAKE_BINARY_DIR}/resources.stamp VERBATIM)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/zandrel.rc "1 ICON \"zandrel.ico\"\n")
set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/zandrel.rc PROPERTIES OBJECT_DEPENDS ${ZD_WINDOWS_ICON})
target_sources(zandrel PRIVATE ${CMAKE_BINARY_DIR}/packaging/zandrel.rc)

install(TARGETS zandrel RUNTIME DESTINATION .)
install(FILES ${ZD_WINDOWS_DLLS} DESTINATION .)
install(DIRECTORY ${ZD_RESOURCES_DIR}/ DESTINATION ${ZD_WINDOWS_RESOURCES})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES DESTINATION . RENAME THIRD-PARTY-NOTICES.txt)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME zandrel)
set(CPACK_PACKAGE_VENDOR "The Zandrel project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_FILE_NAME zandrel-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zandrel)
set(CPACK_PACKAGE_EXECUTABLES zandrel Zandrel)  # the Start-menu entry
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The zip unpacks into a folder of the package's name, which runs from wherever it is unpacked;
# the installer puts the files in the folder the player picks.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/cpack_generators.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} [[
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
]])
set(CPACK_NSIS_PACKAGE_NAME Zandrel)
set(CPACK_NSIS_DISPLAY_NAME Zandrel)
set(CPACK_NSIS_MUI_ICON ${ZD_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${ZD_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME zandrel.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
include(CPack)
