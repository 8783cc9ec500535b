# The build's refusal of a widget or a window in a rules library, on one
# include at a time: each case writes a source holding the include into a
# library folder of its own and runs the check the build runs.
#
#   cmake -DCHECKER=<tools/rules-includes.cmake> -DSRC_ROOT=<src> -DQT_ROOT=<Qt headers>
#         -DWORK=<scratch folder> -P rules-includes.cmake

cmake_minimum_required(VERSION 3.25)

# Each case: refused or taken, then the include line.
set(cases
    "taken|#include <QString>"
    "taken|#include <QSqlQuery>"
    "taken|#include <QtCore/QDate>"
    "taken|#include <QtSql/QSqlError>"
    "taken|#include \"platform/db.h\""
    "taken|#include \"core/Transaccio.h\""
    "taken|#include \"ruleslib/own.h\""
    "taken|#include \"partners/rules/M_Clients.h\""
    "taken|#include <sqlite3.h>"
    "taken|#include <sys/file.h>"
    "taken|#include <vector>"
    "refused|#include <QWidget>"
    "refused|#include <QLineEdit>"
    "refused|#include <QColor>"
    "refused|#include <QImage>"
    "refused|#include <QPrinter>"
    "refused|#include <QtGui>"
    "refused|#include <QtWidgets/QLabel>"
    "refused|#include <QtGui/QPainter>"
    "refused|#include <QtTest>"
    "refused|#include \"platform_ui/DataGrid.h\""
    "refused|#include \"core_ui/Formulari.h\""
    "refused|#include \"invoices/F_Factures.h\""
    "refused|#include \"partners/F_Client.h\""
    "refused|#include \"partners/rulesx/M_Clients.h\""
    "refused|#include \"catalogue/rules/M_Articles.h\""
    "refused|#include \"../core_ui/Formulari.h\""
    "refused|  #  include <QWidget>")

set(failures)
set(number 0)
foreach(case ${cases})
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 expected)
    list(GET case 1 line)
    math(EXPR number "${number} + 1")
    set(folder ${WORK}/case${number}/ruleslib)
    file(REMOVE_RECURSE ${WORK}/case${number})
    file(WRITE ${folder}/own.h "#pragma once\n")
    file(WRITE ${folder}/rule.cpp "#include \"ruleslib/own.h\"\n\n${line}\n\nint rule() { return 1; }\n")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DSRC_ROOT=${SRC_ROOT} -DQT_ROOT=${QT_ROOT}
                "-DALLOWED=platform;core;partners/rules;ruleslib" -DSTAMP=${WORK}/case${number}/stamp -P ${CHECKER}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        set(got taken)
    else()
        set(got refused)
        # The refusal names the source and the include.
        string(REGEX MATCH "[<\"][^>\"]+[>\"]" include "${line}")
        string(REGEX REPLACE "[<\">]" "" include "${include}")
        if(NOT output MATCHES "rule\\.cpp: #include ${include} ")
            list(APPEND failures "${line}: the refusal does not name it:\n${output}")
        endif()
    endif()
    if(NOT got STREQUAL expected)
        list(APPEND failures "${line}: ${got}, expected ${expected}\n${output}")
    endif()
    if(got STREQUAL taken AND NOT EXISTS ${WORK}/case${number}/stamp)
        list(APPEND failures "${line}: taken without marking the library checked")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n" failures)
    message(FATAL_ERROR "${failures}")
endif()
