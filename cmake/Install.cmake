# What `cmake --install` puts where (GNUInstallDirs): the two programs, the asset pack beside
# them (share/abc-trail/assets, found from the programs' own folder), the desktop entry, the
# icons, the AppStream metainfo, the man pages and the package's documents.

# Names the installed files share. ABC_WINDOW_CLASS is also the desktop player's window class.
set(ABC_APP_ID io.github.abctrail.abctrail)  # AppStream component id, the .desktop file's name
set(ABC_LICENSE "LicenseRef-proprietary" CACHE STRING
    "SPDX id of the project's own licence; packaging/licenses/<id> holds its text")
set(ABC_MAINTAINER "ABC Trail developers <abc-trail@example.org>" CACHE STRING
    "The package's maintainer")
set(ABC_SCREENSHOT_URL "https://abctrail.github.io/abc-trail/screenshots" CACHE STRING
    "Where docs/screenshots is published, for the AppStream screenshots")
set(ABC_DEVELOPER "ABC Trail developers")
set(ABC_ICON_NAME abc-trail)
set(ABC_WINDOW_CLASS abc-trail)
set(ABC_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/abc-trail)

# The release's date in the forms the man pages, metainfo and Debian changelog want.
execute_process(COMMAND date -u -R -d "${ABC_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE ABC_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)

set(ABC_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(ABC_STAGED ${PROJECT_BINARY_DIR}/packaging)

# --- programs and data
install(TARGETS abc-trail-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET abc-trail)
  install(TARGETS abc-trail RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The icon files live in the pack's folder (the asset pipeline draws them) but go to the theme.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${ABC_DATA_SUBDIR}/assets
        PATTERN "${ABC_ICON_NAME}.svg" EXCLUDE
        PATTERN "${ABC_ICON_NAME}-*.png" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/platform/headless/demo.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/${ABC_DATA_SUBDIR})

# --- desktop integration
configure_file(${ABC_PACKAGING}/abc-trail.desktop.in ${ABC_STAGED}/${ABC_APP_ID}.desktop @ONLY)
configure_file(${ABC_PACKAGING}/metainfo.xml.in ${ABC_STAGED}/${ABC_APP_ID}.metainfo.xml @ONLY)
install(FILES ${ABC_STAGED}/${ABC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ABC_STAGED}/${ABC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 128 192 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/${ABC_ICON_NAME}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ABC_ICON_NAME}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/${ABC_ICON_NAME}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# --- man pages and the package's documents, compressed as Debian wants (gzip -9n: no name or
# time stamp, so the files are the same on every build)
configure_file(${ABC_PACKAGING}/abc-trail.6.in ${ABC_STAGED}/abc-trail.6 @ONLY)
configure_file(${ABC_PACKAGING}/abc-trail-headless.6.in ${ABC_STAGED}/abc-trail-headless.6 @ONLY)
# A native package (its version has no Debian revision): the changelog is changelog.gz.
configure_file(${ABC_PACKAGING}/changelog.in ${ABC_STAGED}/changelog @ONLY)

# copyright: a machine-readable file carrying assets/LICENSES.md and the licence texts.
function(_abc_licence_text file out)
  file(READ ${file} text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
file(READ ${PROJECT_SOURCE_DIR}/assets/LICENSES.md ABC_ASSET_NOTES)
string(REGEX REPLACE "\n+$" "" ABC_ASSET_NOTES "${ABC_ASSET_NOTES}")
string(REPLACE "\n" "\n " ABC_ASSET_NOTES "${ABC_ASSET_NOTES}")
string(REGEX REPLACE "\n \n" "\n .\n" ABC_ASSET_NOTES "${ABC_ASSET_NOTES}")
string(REGEX REPLACE "\n \n" "\n .\n" ABC_ASSET_NOTES "${ABC_ASSET_NOTES}")
_abc_licence_text(${ABC_PACKAGING}/licenses/${ABC_LICENSE} ABC_LICENSE_TEXT)
_abc_licence_text(${ABC_PACKAGING}/licenses/SIL-OFL-1.1 ABC_OFL_TEXT)
_abc_licence_text(${ABC_PACKAGING}/licenses/MIT ABC_MIT_TEXT)
_abc_licence_text(${ABC_PACKAGING}/licenses/EST-2003 ABC_EST_TEXT)
configure_file(${ABC_PACKAGING}/copyright.in ${ABC_STAGED}/copyright @ONLY)

set(ABC_GZIPPED "")
foreach(name abc-trail.6 abc-trail-headless.6 changelog)
  add_custom_command(OUTPUT ${ABC_STAGED}/${name}.gz
                     COMMAND sh -c "gzip -9n -c '${ABC_STAGED}/${name}' > '${ABC_STAGED}/${name}.gz'"
                     DEPENDS ${ABC_STAGED}/${name} VERBATIM)
  list(APPEND ABC_GZIPPED ${ABC_STAGED}/${name}.gz)
endforeach()
add_custom_target(abc_install_files ALL DEPENDS ${ABC_GZIPPED})

install(FILES ${ABC_STAGED}/abc-trail.6.gz ${ABC_STAGED}/abc-trail-headless.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ABC_STAGED}/changelog.gz ${ABC_STAGED}/copyright
        DESTINATION ${ABC_PACKAGE_DOCDIR})
