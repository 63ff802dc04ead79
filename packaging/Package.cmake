# The Debian package: `cpack -G DEB` in the build folder makes
# discmenu_<version>_<arch>.deb from what `cmake --install` installs.

install(FILES app/desktop/discmenu.desktop DESTINATION share/applications)
install(FILES app/desktop/discmenu.metainfo.xml DESTINATION share/metainfo
        RENAME io.github.discmenu.metainfo.xml)
# The face the program shows as its own icon, at every size it is drawn in.
foreach(size 16 32)
  install(FILES art/discmenu_${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME discmenu.png)
endforeach()
install(FILES art/discmenu.png DESTINATION share/icons/hicolor/48x48/apps)

# Debian keeps a package's copyright and changelog beside its other
# documents, and its manual pages compressed.
install(FILES packaging/copyright DESTINATION share/doc/discmenu)
foreach(document changelog:share/doc/discmenu/changelog.gz discmenu.1:share/man/man1/discmenu.1.gz
                 discmenu-help.1:share/man/man1/discmenu-help.1.gz
                 discmenu-player.1:share/man/man1/discmenu-player.1.gz)
  string(REPLACE ":" ";" document ${document})
  list(GET document 0 source)
  list(GET document 1 destination)
  get_filename_component(name ${destination} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name})
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${source} > ${compressed}
    DEPENDS packaging/${source} VERBATIM)
  list(APPEND discmenu_compressed ${compressed})
  get_filename_component(folder ${destination} DIRECTORY)
  install(FILES ${compressed} DESTINATION ${folder})
endforeach()
add_custom_target(discmenu_documents ALL DEPENDS ${discmenu_compressed})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME discmenu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The discmenu developers <discmenu@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "start-up menu of a humour disc from the Windows era")
# CPack puts the summary on the first line of Description; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The start-up menu of a humour CD-ROM of pictures, sound clips, short videos
and jokes, rebuilt for Linux. It plays the disc's opening video and
greeting, shows the main menu and its picture, audio and misc menus, and
starts the disc's viewers and players in their folders. The desktop offers
it when such a disc is inserted.
.
It comes with discmenu-help, a viewer of Windows help files (WinHelp files,
named *.hlp) for the disc's jokes and any other old help file. It never
starts the programs a help file asks for, and writes a help file as text or
HTML pages too.
.
It comes with discmenu-player too, a player in a small window of the
disc's clips and other old QuickTime, AVI, MPEG-1 and WAVE files, which
the menu starts for the disc's videos. It is offered for those files
without being made their default player.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Libraries come from dpkg-shlibdeps; libavcodec (for the classic AVI video
# decoder) and the GStreamer plugins are loaded at run time, so they are
# named here: wave and AVI parsing, the decoders,
# the X and sound outputs, and the converters and scaler between them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "${DISCMENU_AVCODEC_PACKAGE}, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav, gstreamer1.0-x, gstreamer1.0-pulseaudio | gstreamer1.0-alsa")
# The disc's viewers and players are Windows programs; a disc image is
# mounted through udisks where the desktop runs it, else through fuseiso.
# The help viewer reads files in every Windows code page: beside the
# DejaVu fonts Qt brings, FreeFont draws Thai, Hebrew and Arabic, and
# WenQuanYi Micro Hei (5 MB, where Noto CJK takes 90) Chinese, Japanese
# and Korean, so that no character shows as a box.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "wine, fuseiso, fonts-freefont-ttf | fonts-noto-core, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils, udisks2")
include(CPack)
