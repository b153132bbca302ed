# What keeps the build and the test run quick as the program grows: a compiler
# cache shared by every work tree and clone on the machine, unity builds, test
# code compiled without optimisation, line tables for debug information, lld,
# precompiled headers built once per kind of target and reused (off), and test
# programs whose cases share a few processes.
#
# Each library, test and benchmark target calls orv_build_speed(<target> <kind>)
# once, right after it is added; each test program is registered with
# orv_add_tests(<target>).

option(ORV_CCACHE "Compile through ccache when it is installed" ON)
# Off unless asked for: GCC's precompiled Qt headers are 170-230 MB, which
# every source loads and the compiler cache hashes and moves; with unity
# batches they cost more than they save (scripts/ci-time.sh with ORV_PCH=ON
# measures them again).
option(ORV_PCH "Precompile the Qt, GoogleTest and most-included base headers" OFF)
option(ORV_UNITY "Compile each target's sources in batches (unity build)" OFF)
# Each batch parses the Qt and GoogleTest headers once; they are half the
# compile time of a test source. 16 keeps a target's batches few and a
# changed file's batch quick to rebuild.
set(ORV_UNITY_BATCH 16 CACHE STRING "Source files per unity batch; 0 merges each target whole")
set(ORV_TEST_FLAGS -O0 CACHE STRING
    "Compile flags added to the test code; the code under test keeps the build type's")
set(ORV_CCACHE_SIZE 5G CACHE STRING "Size of the compiler cache; holds several full builds")
# Line tables and function names: backtraces and a debugger's stepping, not
# its locals (-g for those). Full debug information makes the objects five
# times larger, and a fifth of the build and most of the linking go into it.
set(ORV_DEBUG_INFO -g1 CACHE STRING "Debug information of RelWithDebInfo builds (-g1 or -g)")
# moc reads only the header it is given, not the headers that one includes
# (cmake/moc-header-only.sh.in): the same output for this program's headers,
# several times quicker on every fresh build folder.
option(ORV_MOC_HEADER_ONLY "Run moc without the include folders" ON)
option(ORV_LLD "Link with lld when it is installed: several times quicker than ld on the test programs" ON)

add_compile_options($<$<CONFIG:RelWithDebInfo>:${ORV_DEBUG_INFO}>)
if(ORV_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld ORV_HAVE_LLD)
    if(ORV_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# ccache is set up through its environment on the command line, so that the
# user's own ccache configuration stays untouched:
# - base_dir: paths under the source root become relative to the build folder,
#   so that work trees and clean clones at other paths share results;
# - hash_dir off: the build folder's path, written into the debug information,
#   does not keep two clones apart;
# - sloppiness: what precompiled headers need (their macros and the fresh
#   mtime of a just-built header are checked by the compiler, not by ccache);
# - inode cache: a file's hash is kept while the file is unchanged, so that a
#   precompiled header is read once, not once per source that uses it.
# CCACHE_DISABLE=1 in the environment still turns it off for one build.
if(ORV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(ORV_CCACHE_PROGRAM ccache)
    find_program(ORV_ENV_PROGRAM env)
    if(ORV_CCACHE_PROGRAM AND ORV_ENV_PROGRAM)
        set(CMAKE_CXX_COMPILER_LAUNCHER
            ${ORV_ENV_PROGRAM}
            CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
            CCACHE_NOHASHDIR=1
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
            CCACHE_MAXSIZE=${ORV_CCACHE_SIZE}
            CCACHE_INODECACHE=1
            ${ORV_CCACHE_PROGRAM})
    endif()
endif()

# __FILE__ (GoogleTest's failure messages) names files from the source root:
# unity batches include their sources by absolute path, which would otherwise
# end up in the objects and keep clones from sharing them.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)

# moc reads only the target's own headers: its run need not wait until every
# library the target links is built.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# The headers precompiled for each kind of target. A header here is one that
# most files of that kind include; one that changes often does not belong here,
# since a change to it rebuilds every target of the kind.
set(ORV_PCH_rules
    <algorithm> <array> <functional> <memory> <optional> <vector>
    <QByteArray> <QColor> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QFont>
    <QHash> <QList> <QSaveFile> <QString> <QStringList> <QVariant>
    <QAbstractTableModel> <QSqlDatabase> <QSqlError> <QSqlQuery>
    <app/base/msgservice.h> <app/base/orvpaths.h> <app/db/class_adoengine.h>
    <app/grid/spreadmodel.h> <app/text/trimspaces.h>)
set(ORV_PCH_ui ${ORV_PCH_rules}
    <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout> <QLabel> <QLineEdit>
    <QListWidget> <QPushButton> <QTableView> <QVBoxLayout> <QWidget>)
set(ORV_PCH_test ${ORV_PCH_rules} <gtest/gtest.h> <support/dbtest.h>)
set(ORV_PCH_test_ui ${ORV_PCH_ui} <gtest/gtest.h> <support/dbtest.h>)

# orv_unity_batches(<target>)
# The target's C++ sources, ORV_UNITY_BATCH at a time in their order, compiled
# as one file per batch that includes them. CMake's own unity files include the
# sources by absolute path, so that the same batch differs between two clones
# and the compiler cache must run the preprocessor to find their results equal;
# these include them by a path relative to the batch file, which is the same in
# every clone (the build folder is inside the source tree or beside it alike).
function(orv_unity_batches target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(unity_dir ${binary_dir}/CMakeFiles/${target}.dir/OrvUnity)
    set(batch_size ${ORV_UNITY_BATCH})
    set(cpp "")
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.(cpp|cc|cxx)$")
            get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${source_dir})
            list(APPEND cpp ${absolute})
        endif()
    endforeach()
    list(LENGTH cpp count)
    if(count LESS 2)
        return()
    endif()
    if(batch_size LESS_EQUAL 0)
        set(batch_size ${count})
    endif()
    set(batch 0)
    set(in_batch 0)
    set(content "")
    set(batches "")
    foreach(absolute IN LISTS cpp)
        file(RELATIVE_PATH relative ${unity_dir} ${absolute})
        string(APPEND content "#include \"${relative}\"\n")
        math(EXPR in_batch "${in_batch} + 1")
        if(in_batch EQUAL batch_size)
            _orv_write_batch(${unity_dir} ${batch} "${content}")
            list(APPEND batches ${unity_dir}/unity_${batch}.cxx)
            math(EXPR batch "${batch} + 1")
            set(in_batch 0)
            set(content "")
        endif()
    endforeach()
    if(in_batch GREATER 0)
        _orv_write_batch(${unity_dir} ${batch} "${content}")
        list(APPEND batches ${unity_dir}/unity_${batch}.cxx)
    endif()
    set_source_files_properties(${cpp} DIRECTORY ${source_dir} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${batches})
endfunction()

# Writes a batch file only when its text changed: a rewritten batch would be
# compiled again.
function(_orv_write_batch unity_dir batch content)
    set(file ${unity_dir}/unity_${batch}.cxx)
    set(text "/* one batch of the target's sources, compiled together */\n${content}")
    if(EXISTS ${file})
        file(READ ${file} old)
        if(old STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE ${file} "${text}")
endfunction()

# orv_build_speed(<target> rules|ui|test|test_ui)
# The first target of a kind builds that kind's precompiled header; the later
# ones reuse it (their compile flags are the same: Qt's, GoogleTest's and the
# include folders), so it is compiled once per build, not once per target.
function(orv_build_speed target kind)
    if(NOT DEFINED ORV_PCH_${kind})
        message(FATAL_ERROR "orv_build_speed: unknown kind '${kind}' for ${target}")
    endif()
    if(kind MATCHES "^test")
        target_compile_options(${target} PRIVATE ${ORV_TEST_FLAGS})
    endif()
    if(ORV_UNITY)
        orv_unity_batches(${target})
        # A test file's fixture is outside the anonymous namespace and its
        # case rows inside; GCC warns about that in headers, and a batch
        # includes the test files like headers. Built file by file, the
        # warning still guards the real headers.
        if(kind MATCHES "^test")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
    if(ORV_PCH)
        # The precompiled header stands for its text also when ccache runs
        # only the preprocessor (a source seen before at another path).
        target_compile_options(${target} PRIVATE -fpch-preprocess)
        get_property(owner GLOBAL PROPERTY ORV_PCH_OWNER_${kind})
        if(owner)
            target_precompile_headers(${target} REUSE_FROM ${owner})
        else()
            target_precompile_headers(${target} PRIVATE ${ORV_PCH_${kind}})
            set_property(GLOBAL PROPERTY ORV_PCH_OWNER_${kind} ${target})
        endif()
    endif()
endfunction()

set(ORV_TEST_BATCHES 8 CACHE STRING
    "Processes that share each test program's cases; 0 makes every case a test of its own")

# orv_add_tests(<test program> [BATCHES <n>] [<test property> <value>...])
# Registers a GoogleTest program with CTest, run offscreen. Every case starts
# from the program's start state (support/testmain.h), so cases can share a
# process; a process per case costs more than most cases do (loading the Qt
# libraries, a second PostgreSQL connection). So the cases are dealt out in
# turn to ORV_TEST_BATCHES processes (GoogleTest's sharding), or to <n> for a
# small program, which CTest runs in parallel as `test_app/3of8`; a failing
# case is named in its batch's output. With ORV_TEST_BATCHES=0 every case is a
# test of its own (`ctest -R Setup`). The properties apply to every test
# registered (`RUN_SERIAL TRUE`).
function(orv_add_tests target)
    cmake_parse_arguments(ARG "" "BATCHES" "" ${ARGN})
    set(batches ${ORV_TEST_BATCHES})
    if(batches GREATER 0 AND ARG_BATCHES)
        set(batches ${ARG_BATCHES})
    endif()
    set(env QT_QPA_PLATFORM=offscreen)
    if(batches EQUAL 1)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES ${ARG_UNPARSED_ARGUMENTS} ENVIRONMENT ${env})
    elseif(batches GREATER 1)
        foreach(i RANGE 1 ${batches})
            math(EXPR index "${i} - 1")
            set(name ${target}/${i}of${batches})
            add_test(NAME ${name} COMMAND ${target})
            set_tests_properties(${name} PROPERTIES ${ARG_UNPARSED_ARGUMENTS} ENVIRONMENT
                "${env};GTEST_TOTAL_SHARDS=${batches};GTEST_SHARD_INDEX=${index}")
        endforeach()
    else()
        gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
            PROPERTIES ${ARG_UNPARSED_ARGUMENTS} ENVIRONMENT ${env})
    endif()
endfunction()

# orv_automoc_where_needed(<directory>)
# AUTOMOC is on for every target (CMAKE_AUTOMOC), but most targets have no
# class for moc: their automatic step still scans every source, runs the
# compiler for moc's predefined macros and compiles an empty file, about a
# second a target on each fresh build, ccache or not. Called once at the end
# of the top folder, this turns AUTOMOC off on every target of <directory>
# and below whose sources, and the headers beside them (where AUTOMOC looks),
# hold none of moc's macros.
function(orv_automoc_where_needed dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(NOT automoc)
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(files "")
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|h|hpp)$")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
            list(APPEND files ${path})
            if(path MATCHES "\\.cpp$")
                string(REGEX REPLACE "\\.cpp$" ".h" header ${path})
                list(APPEND files ${header})
            endif()
        endforeach()
        set(needed FALSE)
        foreach(file IN LISTS files)
            if(EXISTS ${file})
                file(STRINGS ${file} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
                if(hits)
                    set(needed TRUE)
                    break()
                endif()
            endif()
        endforeach()
        if(NOT needed)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        elseif(ORV_MOC_HEADER_ONLY AND TARGET Qt6::moc)
            get_target_property(real_moc Qt6::moc IMPORTED_LOCATION)
            if(real_moc)
                set(ORV_REAL_MOC ${real_moc})
                configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-header-only.sh.in
                               ${CMAKE_BINARY_DIR}/moc-header-only.sh @ONLY
                               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
                set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc-header-only.sh)
            endif()
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        orv_automoc_where_needed(${subdir})
    endforeach()
endfunction()
