# One subsystem folder builds two libraries:
#   orv_<name>     its rules (Qt Core, Gui, Sql, Network; never Widgets)
#   orv_<name>_ui  its windows (the files under ui/), linking its rules and Widgets
# DEPENDS names the lower subsystems it builds on.
function(orv_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;LIBS;UI_LIBS" ${ARGN})
    file(GLOB rules_src CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(orv_${name} STATIC ${rules_src})
    target_include_directories(orv_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
    target_link_libraries(orv_${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Sql Qt6::Network ${ARG_LIBS})
    foreach(dep IN LISTS ARG_DEPENDS)
        target_link_libraries(orv_${name} PUBLIC orv_${dep})
    endforeach()

    file(GLOB ui_src CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h)
    if(ui_src)
        add_library(orv_${name}_ui STATIC ${ui_src})
        target_link_libraries(orv_${name}_ui PUBLIC orv_${name} Qt6::Widgets Qt6::PrintSupport ${ARG_UI_LIBS})
        foreach(dep IN LISTS ARG_DEPENDS)
            if(TARGET orv_${dep}_ui)
                target_link_libraries(orv_${name}_ui PUBLIC orv_${dep}_ui)
            endif()
        endforeach()
    endif()
endfunction()

# tests/<name>/*.cpp build test_<name> (rules only); tests/<name>/ui/*.cpp build
# test_<name>_ui, driven offscreen.
function(orv_subsystem_tests name)
    file(GLOB rules_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(rules_tests)
        add_executable(test_${name} ${rules_tests})
        target_link_libraries(test_${name} PRIVATE orv_${name} orv_testsupport GTest::gtest)
        gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    file(GLOB ui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
    if(ui_tests)
        add_executable(test_${name}_ui ${ui_tests})
        target_link_libraries(test_${name}_ui PRIVATE orv_${name}_ui orv_testsupport_ui GTest::gtest)
        gtest_discover_tests(test_${name}_ui DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
endfunction()
