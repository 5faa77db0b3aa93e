# The documents of argwright and argwright-doc that their descriptions make: the companion's
# parser (src/tools/argwright-doc/doc_cmdline.{c,h}), the bash, zsh and fish completions of
# both programs under contrib/, and the OPTIONS parts of docs/argwright.1 and
# docs/argwright-doc.1, spliced between the marks in the hand-written pages.
#
#   cmake -DARGWRIGHT=<tool> -DARGWRIGHT_DOC=<companion> -DSOURCE_DIR=<tree> -DOUT_DIR=<dir>
#         -P ArgwrightOwnDocs.cmake
#
# writes them under OUT_DIR at their places in the tree: the target regenerate_docs gives the
# tree itself, the bootstrap test a scratch directory that it compares with the tree.
foreach(var ARGWRIGHT ARGWRIGHT_DOC SOURCE_DIR OUT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ArgwrightOwnDocs.cmake needs -D${var}=...")
  endif()
endforeach()

function(_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${status}):\n${err}")
  endif()
endfunction()

# The companion's parser, written as the tool's own is: from the directory of its description,
# by a tool found as "argwright", so that the command line it records reads the same anywhere.
file(MAKE_DIRECTORY "${OUT_DIR}/src/tools/argwright-doc")
if(NOT OUT_DIR STREQUAL SOURCE_DIR)
  file(COPY "${SOURCE_DIR}/src/tools/argwright-doc/argwright-doc.awd" DESTINATION "${OUT_DIR}/src/tools/argwright-doc")
endif()
get_filename_component(tool_dir "${ARGWRIGHT}" DIRECTORY)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PATH=${tool_dir}:$ENV{PATH}" argwright -i argwright-doc.awd
                WORKING_DIRECTORY "${OUT_DIR}/src/tools/argwright-doc" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "argwright failed on src/tools/argwright-doc/argwright-doc.awd")
endif()
if(NOT OUT_DIR STREQUAL SOURCE_DIR)
  file(REMOVE "${OUT_DIR}/src/tools/argwright-doc/argwright-doc.awd")
endif()

# The completions. The tool reads descriptions after -i and writes into directories.
set(tool_args --program-name=argwright "--complete-arg=input=*.awd" --complete-arg=output-dir=dir
              --complete-arg=header-output-dir=dir --complete-arg=src-output-dir=dir)
set(doc_args --program-name=argwright-doc "--complete-arg=input=*.awd")
foreach(dir bash-completion zsh fish)
  file(MAKE_DIRECTORY "${OUT_DIR}/contrib/${dir}")
endforeach()
foreach(program argwright argwright-doc)
  if(program STREQUAL "argwright")
    set(awd "${SOURCE_DIR}/src/tools/cmdline.awd")
    set(args ${tool_args})
  else()
    set(awd "${SOURCE_DIR}/src/tools/argwright-doc/argwright-doc.awd")
    set(args ${doc_args})
  endif()
  _run("${ARGWRIGHT_DOC}" -i "${awd}" -f bash ${args} "--output=${OUT_DIR}/contrib/bash-completion/${program}")
  _run("${ARGWRIGHT_DOC}" -i "${awd}" -f zsh ${args} "--output=${OUT_DIR}/contrib/zsh/_${program}")
  _run("${ARGWRIGHT_DOC}" -i "${awd}" -f fish ${args} "--output=${OUT_DIR}/contrib/fish/${program}.fish")

  # The OPTIONS part of the generated page, between the marks of the hand-written one.
  execute_process(COMMAND "${ARGWRIGHT_DOC}" -i "${awd}" -f man ${args} --date=2000-01-01
                  OUTPUT_VARIABLE generated RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "argwright-doc failed on ${awd}")
  endif()
  string(FIND "${generated}" ".SH OPTIONS\n" start)
  string(FIND "${generated}" ".SH VERSION\n" end)
  if(start EQUAL -1)
    message(FATAL_ERROR "the man page of ${program} has no OPTIONS")
  endif()
  if(end EQUAL -1)
    string(LENGTH "${generated}" end)
  endif()
  math(EXPR length "${end} - ${start}")
  string(SUBSTRING "${generated}" ${start} ${length} options)

  set(page_file "${SOURCE_DIR}/docs/${program}.1")
  file(READ "${page_file}" page)
  set(begin_mark ".\\\" BEGIN written by argwright-doc")
  set(end_mark ".\\\" END written by argwright-doc\n")
  string(FIND "${page}" "${begin_mark}" begin)
  string(FIND "${page}" "${end_mark}" finish)
  if(begin EQUAL -1 OR finish EQUAL -1 OR finish LESS begin)
    message(FATAL_ERROR "docs/${program}.1 lacks the marks of the part argwright-doc writes:\n"
                        "${begin_mark} ... (one line)\n${end_mark}")
  endif()
  # The end of the begin mark's line.
  string(SUBSTRING "${page}" ${begin} -1 rest)
  string(FIND "${rest}" "\n" line_end)
  math(EXPR head_length "${begin} + ${line_end} + 1")
  string(SUBSTRING "${page}" 0 ${head_length} head)
  string(SUBSTRING "${page}" ${finish} -1 tail)
  file(MAKE_DIRECTORY "${OUT_DIR}/docs")
  file(WRITE "${OUT_DIR}/docs/${program}.1" "${head}${options}${tail}")
endforeach()
