# `cpack -G DEB` (the default generator here) makes a Debian package of the installed tree. Its
# dependencies come from dpkg-shlibdeps, plus SDL2_mixer's package by hand: the game loads that
# library when sound starts, so no tool sees it linked. Debian keeps the programs of its games
# section in /usr/games: configure the package's build with -DCMAKE_INSTALL_BINDIR=games (the
# "package" preset and scripts/package do).

set(ZD_PACKAGE_CONTACT "The Zandrel project <zandrel@example.org>" CACHE STRING
    "Maintainer of the Debian package: name <address>")
set(ZD_PACKAGE_RELEASE 1 CACHE STRING "Debian revision of the package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandrel)
set(CPACK_PACKAGE_VENDOR "The Zandrel project")
set(CPACK_PACKAGE_CONTACT ${ZD_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
    "Fly a paper airplane as far as you can over an endless course: hold the mouse
button, a finger or the space bar to give it thrust, which burns fuel. Collect
coins, fire missiles at targets, spend the coins on upgrades, unlock six
airplanes and work through thirty mission levels, in English or Portuguese.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZD_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.0.0)")
# --java-host starts the JDK's libjvm from where it was at build time.
if(ZD_WITH_JAVA)
  execute_process(COMMAND dpkg-query --search ${JAVA_JVM_LIBRARY}
                  OUTPUT_VARIABLE zd_jvm_owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(zd_jvm_owner MATCHES "^([^:,]+)")
    set(CPACK_DEBIAN_PACKAGE_SUGGESTS ${CMAKE_MATCH_1})
  endif()
endif()

# Debian's changelog of the package, one entry for this version; compressed as Debian wants it.
if(ZD_GZIP)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" zd_date ${ZD_RELEASE_DATE})
  set(zd_year ${CMAKE_MATCH_1})
  set(zd_day_text ${CMAKE_MATCH_3})
  math(EXPR zd_month "${CMAKE_MATCH_2}")
  math(EXPR zd_day "${CMAKE_MATCH_3}")
  # The weekday by Zeller's congruence (January and February count as months 13 and 14).
  set(zd_y ${zd_year})
  set(zd_m ${zd_month})
  if(zd_m LESS 3)
    math(EXPR zd_m "${zd_m} + 12")
    math(EXPR zd_y "${zd_y} - 1")
  endif()
  math(EXPR zd_weekday
       "(${zd_day} + (13 * (${zd_m} + 1)) / 5 + ${zd_y} + ${zd_y} / 4 - ${zd_y} / 100 + ${zd_y} / 400) % 7")
  set(zd_weekdays Sat Sun Mon Tue Wed Thu Fri)
  set(zd_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET zd_weekdays ${zd_weekday} zd_weekday_name)
  math(EXPR zd_month_index "${zd_month} - 1")
  list(GET zd_months ${zd_month_index} zd_month_name)
  set(zd_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
  file(WRITE ${zd_changelog}
       "zandrel (${PROJECT_VERSION}-${ZD_PACKAGE_RELEASE}) unstable; urgency=medium\n\n"
       "  * Zandrel ${PROJECT_VERSION}.\n\n"
       " -- ${ZD_PACKAGE_CONTACT}  ${zd_weekday_name}, ${zd_day_text} ${zd_month_name} ${zd_year} 00:00:00 +0000\n")
  execute_process(COMMAND ${ZD_GZIP} -9nf ${zd_changelog})
  install(FILES ${zd_changelog}.gz DESTINATION ${ZD_INSTALL_DOCDIR})
endif()

include(CPack)
