# The plug-in: every plug-in folder goes into one static library (so unit tests can link the
# pieces) and the module Grivet.arx, which exports only the host's entry points.
set(PLUGIN_DIRS app base table toolbar blocks templates update)
list(TRANSFORM PLUGIN_DIRS PREPEND ${CMAKE_SOURCE_DIR}/)
collect_sources(PLUGIN_SOURCES ${PLUGIN_DIRS})
list(FILTER PLUGIN_SOURCES EXCLUDE REGEX "/app/ModuleEntry\\.cpp$")

add_library(grivet_core STATIC ${PLUGIN_SOURCES})
target_include_directories(grivet_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(grivet_core PUBLIC cadplatform)
# One copy of each inline static per module, so unloading really unloads.
target_compile_options(grivet_core PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden -fno-gnu-unique)
project_warnings(grivet_core)
# The plug-in's dialogs, menus, strings and pictures, compiled from resources/Grivet.rc.
grivet_resources(grivet_core ${CMAKE_SOURCE_DIR}/resources/Grivet.rc RegisterGrivetResources)

add_library(Grivet MODULE ${CMAKE_SOURCE_DIR}/app/ModuleEntry.cpp)
set_target_properties(Grivet PROPERTIES PREFIX "" SUFFIX ".arx" OUTPUT_NAME "Grivet")
target_compile_options(Grivet PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden -fno-gnu-unique)
target_link_libraries(Grivet PRIVATE -Wl,--whole-archive grivet_core -Wl,--no-whole-archive
  -Wl,--version-script=${CMAKE_SOURCE_DIR}/app/exports.map -Wl,--no-undefined)
set_property(TARGET Grivet APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/exports.map)
project_warnings(Grivet)

# The manual opens from beside the module, so it goes wherever the module is built, with the
# pictures it shares with the README. Copied at every build, so an edited page or picture is
# there even when the module itself is not linked again.
add_custom_target(grivet-manual
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources/manual ${CMAKE_BINARY_DIR}/bin
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/docs/images ${CMAKE_BINARY_DIR}/bin/manual-images
  COMMENT "Putting the manual beside Grivet.arx"
  VERBATIM)
add_dependencies(Grivet grivet-manual)
