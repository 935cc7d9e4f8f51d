# The program's icon: drawn once as SVG (dist/lapinda.svg), rendered to PNG sizes at build time.
# The PNGs serve both the windows (a resource compiled into the programs, so the icon shows from
# the build folder too) and the desktop's icon theme when installed.
find_program(LAPINDA_RSVG_CONVERT rsvg-convert REQUIRED)

set(LAPINDA_IKON_SVG ${CMAKE_SOURCE_DIR}/dist/lapinda.svg)
set(LAPINDA_IKON_MERETEK 16 24 32 48 64 128 256)
set(LAPINDA_IKON_PNGK)
foreach(meret ${LAPINDA_IKON_MERETEK})
    set(png ${CMAKE_BINARY_DIR}/ikon/${meret}x${meret}/lapinda.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/ikon/${meret}x${meret}
        COMMAND ${LAPINDA_RSVG_CONVERT} -w ${meret} -h ${meret} -o ${png} ${LAPINDA_IKON_SVG}
        DEPENDS ${LAPINDA_IKON_SVG}
        COMMENT "Rendering the ${meret}x${meret} icon")
    list(APPEND LAPINDA_IKON_PNGK ${png})
endforeach()

# In the window shapes' library: both programs' application object (Alkalmazas) sets it.
qt_add_resources(lapinda_ui lapinda_ikon
    PREFIX /lapinda
    BASE ${CMAKE_BINARY_DIR}/ikon
    FILES ${LAPINDA_IKON_PNGK})
