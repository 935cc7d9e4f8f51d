# The installed layout and the Debian package: cpack -G DEB --config <build>/CPackConfig.cmake
#
#   /usr/bin/lapinda, /usr/bin/Lapinda_Upd
#   /usr/share/lapinda/db/*.sql           the schema scripts (found relative to Lapinda_Upd)
#   /usr/share/applications, metainfo     the desktop entry and the software-centre entry
#   /usr/share/icons/hicolor/…/apps       the icon, as SVG and as PNG sizes
include(GNUInstallDirs)

set(LAPINDA_ALKALMAZAS_AZON hu.lapinda.Lapinda)
# The release date of this version in the software-centre entry.
set(LAPINDA_KIADAS_DATUM 2026-12-13)

install(TARGETS lapinda Lapinda_Upd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(LAPINDA_SEMA_MAPPA ${CMAKE_INSTALL_DATADIR}/lapinda/db)
install(FILES ${LAPINDA_DB_FILES} DESTINATION ${LAPINDA_SEMA_MAPPA})
# The maintenance program looks for the scripts relative to itself: bin/../share/lapinda/db.
file(RELATIVE_PATH LAPINDA_SEMA_TELEPITVE ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${LAPINDA_SEMA_MAPPA})
target_compile_definitions(lapinda_maint PRIVATE LAPINDA_SEMA_TELEPITVE="${LAPINDA_SEMA_TELEPITVE}")

install(FILES ${CMAKE_SOURCE_DIR}/dist/${LAPINDA_ALKALMAZAS_AZON}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/dist/${LAPINDA_ALKALMAZAS_AZON}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${LAPINDA_ALKALMAZAS_AZON}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${LAPINDA_ALKALMAZAS_AZON}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${LAPINDA_IKON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(meret ${LAPINDA_IKON_MERETEK})
    install(FILES ${CMAKE_BINARY_DIR}/ikon/${meret}x${meret}/lapinda.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${meret}x${meret}/apps)
endforeach()

# ---- The Debian package ----------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lapinda)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lapinda")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME lapinda)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(LAPINDA_CSOMAG_KARBANTARTO "A Lapinda fejlesztői <info@lapinda.hu>" CACHE STRING
    "The Maintainer field of the Debian package (name <e-mail>)")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LAPINDA_CSOMAG_KARBANTARTO}")
# The first line is the synopsis; CPack indents the rest and marks its empty lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "kölcsönző könyvtár nyilvántartása / lending library records
A Lapinda kis kölcsönző könyvtárak (iskolai, városi, egyházi vagy klubkönyvtárak)
programja MariaDB adatbázison: katalógus (könyvek, hangfelvételek, videók, kották,
folyóiratok), olvasók és tagdíjak, kölcsönzés, hosszabbítás, visszavétel és
előjegyzés, listák, kölcsönzési jegyek, kimutatások és vonalkódos címkék.
A kezelőfelülete magyar. A Lapinda_Upd karbantartó program létrehozza és frissíti
a könyvtárak adatbázisait.

Lapinda runs a small lending library (a school, town, parish or club collection)
on a MariaDB database: the catalogue of books, music, videos, sheet music and
periodicals, members and fees, lending, renewal, return and reservation, lists,
loan receipts, reports and barcode labels. Its interface is Hungarian. The
maintenance program Lapinda_Upd creates and upgrades the library databases.")

# The libraries the programs link come from dpkg-shlibdeps (Qt 6, libcups2, zint, libxlsxwriter,
# libzip, pxlib …). What the linker cannot see is declared here:
#   mariadb-client        the mariadb and mariadb-dump clients the maintenance code runs
#   libqt6sql6-mysql      Qt's MariaDB driver, a plug-in loaded at run time
#   qt6-translations-l10n Qt's own texts in Hungarian (qtbase_hu.qm)
#   xdg-utils             xdg-open, through which Qt opens files, documents and web pages
#   fonts-liberation2     the reports are laid out in Arial; Liberation Sans has its metrics
#   fonts-dejavu-core     the fonts of the program's own drawn pictures and the SQL editor
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "mariadb-client, libqt6sql6-mysql, qt6-translations-l10n, xdg-utils, fonts-liberation2, fonts-dejavu-core")
# One machine holding the library needs a server; workstations of a shared server do not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mariadb-server")
# Printers attached to this machine need the local CUPS scheduler; the program itself talks to
# CUPS (local or remote) through its client library only.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
