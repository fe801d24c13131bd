# grivet_resources(<target> <script.rc> <function>): compiles the script at build time with
# grivet-rc and adds the generated source, whose <function>(HMODULE) registers every resource.
# Files the script names are looked for beside it, then among the drawn pictures.
function(grivet_resources target script function)
  get_filename_component(name ${script} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_${function}.cpp)
  get_filename_component(dir ${script} DIRECTORY)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.bmp ${dir}/*.ico ${dir}/*.cur ${dir}/*.htm ${dir}/*.html)
  add_custom_command(OUTPUT ${out}
    COMMAND grivet-rc ${script} ${out} ${function} -I ${CMAKE_SOURCE_DIR}/platform/res/include
            -I ${GRIVET_BITMAP_DIR}
    DEPENDS grivet-rc ${script} ${inputs} ${GRIVET_BITMAP_DIR}/stamp ${ARGN}
    COMMENT "Compiling resources ${name}.rc"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  add_dependencies(${target} grivet-pictures)
endfunction()
