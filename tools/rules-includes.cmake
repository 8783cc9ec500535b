# Refuses a widget or a window in a rules library: every source of the folder
# is read, and an #include is refused when it names
#   - a header of a Qt module other than Core and Sql (<QWidget>, <QColor>,
#     <QtWidgets/QLineEdit>, <QtGui>),
#   - a header of another folder of src/ than the library's own and the rules
#     libraries below it ("core_ui/Formulari.h", "platform_ui/DataGrid.h",
#     "partners/F_Client.h" beside "partners/rules/M_Clients.h"),
#   - a path that climbs out of its folder ("../core_ui/Formulari.h").
#
#   cmake -DFOLDER=<folder of the library> -DSRC_ROOT=<src> -DQT_ROOT=<Qt headers>
#         -DALLOWED=<folder>;<folder>... [-DSTAMP=<file>] -P rules-includes.cmake
#
# ALLOWED names the folders of src/ the library may include: its own and those
# of the rules libraries it links, a subsystem's rules as "<subsystem>/rules"
# (its headers only, not the subsystem's windows beside them). STAMP is touched when nothing is refused.

cmake_minimum_required(VERSION 3.25)

foreach(required FOLDER SRC_ROOT QT_ROOT ALLOWED)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "rules-includes.cmake: ${required} is not set")
    endif()
endforeach()

# Why the include is refused, or nothing when it is not.
function(refusal name out)
    set(${out} "" PARENT_SCOPE)
    if(name MATCHES "(^|/)\\.\\.(/|$)")
        set(${out} "climbs out of its folder" PARENT_SCOPE)
        return()
    endif()
    if(name MATCHES "^([^/]+)/")
        set(first ${CMAKE_MATCH_1})
        if(first MATCHES "^Qt")
            if(NOT first MATCHES "^Qt(Core|Sql)$")
                set(${out} "is a header of ${first}" PARENT_SCOPE)
            endif()
        elseif(IS_DIRECTORY ${SRC_ROOT}/${first})
            foreach(allowed ${ALLOWED})
                string(LENGTH "${allowed}/" length)
                string(SUBSTRING "${name}" 0 ${length} start)
                if(start STREQUAL "${allowed}/")
                    return()
                endif()
            endforeach()
            string(REGEX REPLACE "/[^/]+$" "" folder "${name}")
            set(${out} "is a header of ${folder}, which is no rules library below this one"
                PARENT_SCOPE)
        endif()
        return()
    endif()
    if(EXISTS ${QT_ROOT}/QtCore/${name} OR EXISTS ${QT_ROOT}/QtSql/${name})
        return()
    endif()
    file(GLOB hits LIST_DIRECTORIES false ${QT_ROOT}/*/${name})
    if(hits)
        list(GET hits 0 hit)
        get_filename_component(module ${hit} DIRECTORY)
        get_filename_component(module ${module} NAME)
        set(${out} "is a header of ${module}" PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE sources ${FOLDER}/*.cpp ${FOLDER}/*.h)
# The folder's own executable, if it has one, is no part of the library.
list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
set(refused)
foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
        if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(name ${CMAKE_MATCH_1})
        refusal(${name} why)
        if(why)
            list(APPEND refused "  ${source}: #include ${name} ${why}")
        endif()
    endforeach()
endforeach()

if(refused)
    list(JOIN refused "\n" refused)
    # Its folder below src/, "partners/rules" for a subsystem's rules.
    file(RELATIVE_PATH library ${SRC_ROOT} ${FOLDER})
    if(library MATCHES "^\\.\\.")
        get_filename_component(library ${FOLDER} NAME)
    endif()
    message(FATAL_ERROR "The rules library ${library} links Qt Core and Sql and the rules "
                        "libraries below it only, and includes no widget or window:\n${refused}")
endif()
if(DEFINED STAMP)
    file(TOUCH ${STAMP})
endif()
