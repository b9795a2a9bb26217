# What `cmake --install` puts where, in the Debian/FHS layout: the game in bin/; its resources in
# share/zandrel/ and the Java part's jar in share/zandrel/java/; the layer libraries in a private
# lib/.../zandrel/; the desktop entry, the icons, the AppStream metainfo, the manual page and the
# copyright notice where desktops and packaging tools look for them.
#
# Nothing installed names the build folder: the game finds its resources, its jar and its
# libraries from its own folder, through the relative paths set here.

set(ZD_APP_ID com.quorvand.zandrel)    # desktop entry, icon and metainfo name
set(ZD_RELEASE_DATE 2027-01-04)        # of PROJECT_VERSION
set(ZD_ICONS_DIR ${CMAKE_BINARY_DIR}/icons)  # the hicolor theme's sizes, written by the generator
set(ZD_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/zandrel)
set(ZD_INSTALL_JAVADIR ${ZD_INSTALL_DATADIR}/java)
set(ZD_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/zandrel)
set(ZD_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/zandrel)  # Debian names it after the package

# Windows has a layout of its own (everything in one folder) and packages of its own.
if(WIN32)
  include(${CMAKE_SOURCE_DIR}/cmake/windows.cmake)
  return()
endif()

# `out` = the path of `dir` (relative to the install prefix, or absolute) as seen from bin/.
function(zd_path_from_bindir out dir)
  cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE to)
  cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE from)
  file(RELATIVE_PATH relative ${from} ${to})
  set(${out} ${relative} PARENT_SCOPE)
endfunction()

# The build folder has the game at its top, beside resources/ and java/.
set_target_properties(zandrel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
zd_path_from_bindir(zd_resources_installed ${ZD_INSTALL_DATADIR})
file(RELATIVE_PATH zd_resources_built ${CMAKE_BINARY_DIR} ${ZD_RESOURCES_DIR})
target_compile_definitions(zdhost PRIVATE ZD_INSTALLED_RESOURCES="${zd_resources_installed}"
                                          ZD_BUILT_RESOURCES="${zd_resources_built}")
if(ZD_WITH_JAVA)
  get_filename_component(zd_jar_name ${ZD_JAVA_JAR} NAME)
  zd_path_from_bindir(zd_jar_installed ${ZD_INSTALL_JAVADIR}/${zd_jar_name})
  file(RELATIVE_PATH zd_jar_built ${CMAKE_BINARY_DIR} ${ZD_JAVA_JAR})
  target_compile_definitions(zdhost PRIVATE ZD_INSTALLED_JAVA_JAR="${zd_jar_installed}"
                                            ZD_BUILT_JAVA_JAR="${zd_jar_built}")
  install(FILES ${ZD_JAVA_JAR} DESTINATION ${ZD_INSTALL_JAVADIR})
endif()

# The layer libraries find each other beside themselves, the game finds them from bin/.
zd_path_from_bindir(zd_libraries_from_bindir ${ZD_INSTALL_LIBDIR})
set_target_properties(zandrel PROPERTIES INSTALL_RPATH "$ORIGIN/${zd_libraries_from_bindir}")
install(TARGETS zandrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(library IN LISTS ZD_LAYER_TARGETS ITEMS zd_engine_sdl)
  get_target_property(kind ${library} TYPE)
  if(kind STREQUAL "SHARED_LIBRARY")
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${library} LIBRARY DESTINATION ${ZD_INSTALL_LIBDIR})
  endif()
endforeach()

install(DIRECTORY ${ZD_RESOURCES_DIR}/ DESTINATION ${ZD_INSTALL_DATADIR})
install(DIRECTORY ${ZD_ICONS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

configure_file(${CMAKE_SOURCE_DIR}/packaging/zandrel.desktop.in ${CMAKE_BINARY_DIR}/packaging/${ZD_APP_ID}.desktop
               @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/zandrel.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZD_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The copyright notice: the game's licence, then those of what it links and renders.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE zd_license)
file(READ ${CMAKE_SOURCE_DIR}/THIRD-PARTY-NOTICES zd_notices)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/copyright "Zandrel ${PROJECT_VERSION}\n\n${zd_license}\n${zd_notices}")
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${ZD_INSTALL_DOCDIR})

# The manual page, from the game's own --help and --version, where help2man is installed and the
# build can run what it compiles.
find_program(ZD_HELP2MAN help2man)
find_program(ZD_GZIP gzip)
if(ZD_HELP2MAN AND ZD_GZIP AND NOT CMAKE_CROSSCOMPILING)
  set(zd_manual ${CMAKE_BINARY_DIR}/packaging/zandrel.6)
  add_custom_command(
    OUTPUT ${zd_manual}.gz
    COMMAND ${ZD_HELP2MAN} --no-info --section=6 --name=${PROJECT_DESCRIPTION} --output=${zd_manual}
            $<TARGET_FILE:zandrel>
    COMMAND ${ZD_GZIP} -9nf ${zd_manual}
    DEPENDS zandrel
    COMMENT "Writing the manual page"
    VERBATIM)
  add_custom_target(zdmanual ALL DEPENDS ${zd_manual}.gz)
  install(FILES ${zd_manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
