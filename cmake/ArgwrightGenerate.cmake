# argwright_generate(<target> <file.awd> [FILE_NAME <base>] [FUNC_NAME <name>]
#                    [OPTIONS <tool options>...])
#
# Generates a command-line parser from an option description at build time and adds it to
# an existing target: the source <base>.c is added to <target>'s sources and the directory of
# <base>.h to its private include path. The files are written under the current binary
# directory and written anew whenever the description (or the tool) changes.
#
#   FILE_NAME  base name of the two files (the tool's --file-name; default cmdline)
#   FUNC_NAME  name of the parser function (the tool's --func-name; default cmdline_parser)
#   OPTIONS    further tool options, passed as they are (for example --conf-parser,
#              --unamed-opts=FILES, --arg-struct-name=my_args, --c-extension=cc)
#
# Options that choose where the files go (--input, --output-dir, --header-output-dir,
# --src-output-dir, --file-name) belong to the function and are refused in OPTIONS, and so
# are the options that print instead of generating (--show-*, --help, --version).
#
# The tool is the imported target argwright::argwright of an installed package
# (find_package(argwright)) or the target of a source tree added with add_subdirectory.
# Generated files of a description without package and version statements expect PACKAGE
# and VERSION from the build, e.g.
#   target_compile_definitions(prog PRIVATE PACKAGE="prog" VERSION="1.0")

# Script mode: run by the build after the tool, to name a file that the tool did not write
# (an args statement in the description that renames the files, for instance) instead of
# leaving the compiler to fail on a missing file.
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED ARGWRIGHT_EXPECTED_SOURCE)
  foreach(file IN ITEMS "${ARGWRIGHT_EXPECTED_SOURCE}" "${ARGWRIGHT_EXPECTED_HEADER}")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR
        "argwright did not write ${file}.\n"
        "If the description's args statement sets --file-name, --output-dir or an extension, "
        "give them to argwright_generate (FILE_NAME, OPTIONS --c-extension=...) instead.")
    endif()
  endforeach()
  return()
endif()

include_guard(GLOBAL)
if(CMAKE_VERSION VERSION_LESS 3.20)
  message(FATAL_ERROR "argwright_generate needs CMake 3.20 or later")
endif()

# The value of a tool option among args, in any of the forms --long=v, --long v, -Xv, -X v;
# the last occurrence wins, as in the tool. Empty when absent.
function(_argwright_option_value out short long)
  set(value "")
  set(take_next FALSE)
  foreach(arg IN LISTS ARGN)
    if(take_next)
      set(value "${arg}")
      set(take_next FALSE)
    elseif(arg STREQUAL "--${long}" OR arg STREQUAL "-${short}")
      set(take_next TRUE)
    elseif(arg MATCHES "^--${long}=(.*)$")
      set(value "${CMAKE_MATCH_1}")
    elseif(arg MATCHES "^-${short}(.+)$")
      set(value "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(argwright_generate target awd)
  cmake_parse_arguments(PARSE_ARGV 2 AW "" "FILE_NAME;FUNC_NAME" "OPTIONS")
  if(AW_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "argwright_generate: unknown arguments: ${AW_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "argwright_generate: ${target} is not a target")
  endif()
  if(NOT TARGET argwright::argwright)
    message(FATAL_ERROR "argwright_generate: no argwright tool; use find_package(argwright) "
                        "or add_subdirectory of the argwright sources first")
  endif()
  foreach(arg IN LISTS AW_OPTIONS)
    if(arg MATCHES "^(--input|--output-dir|--header-output-dir|--src-output-dir|--file-name|--show-|--help$|--detailed-help$|--version$|-[iFhV])")
      message(FATAL_ERROR "argwright_generate: ${arg} is not allowed in OPTIONS; "
                          "the function chooses the input and the output files")
    endif()
  endforeach()

  set(base cmdline)
  if(DEFINED AW_FILE_NAME)
    set(base "${AW_FILE_NAME}")
  endif()
  if(base MATCHES "/")
    message(FATAL_ERROR "argwright_generate: FILE_NAME must be a plain file name, not ${base}")
  endif()
  _argwright_option_value(c_ext c c-extension ${AW_OPTIONS})
  _argwright_option_value(h_ext H header-extension ${AW_OPTIONS})
  if(c_ext STREQUAL "")
    set(c_ext c)
  endif()
  if(h_ext STREQUAL "")
    set(h_ext h)
  endif()

  cmake_path(ABSOLUTE_PATH awd BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
  # One directory per target, so two targets may each have their own cmdline.h.
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/argwright_generated/${target}")
  set(source "${dir}/${base}.${c_ext}")
  set(header "${dir}/${base}.${h_ext}")
  set(func_option "")
  if(DEFINED AW_FUNC_NAME)
    set(func_option "--func-name=${AW_FUNC_NAME}")
  endif()

  add_custom_command(OUTPUT "${source}" "${header}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${source}" "${header}"
    COMMAND argwright::argwright -i "${awd}" "--output-dir=${dir}" "--file-name=${base}"
            ${func_option} ${AW_OPTIONS}
    COMMAND "${CMAKE_COMMAND}" "-DARGWRIGHT_EXPECTED_SOURCE=${source}"
            "-DARGWRIGHT_EXPECTED_HEADER=${header}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS "${awd}" argwright::argwright
    COMMENT "Generating ${base}.${c_ext} and ${base}.${h_ext} from ${awd}"
    VERBATIM)

  target_sources(${target} PRIVATE "${source}" "${header}")
  target_include_directories(${target} PRIVATE "${dir}")
  # Generated code is also valid C++: a C++-only project compiles it as such.
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(c_ext STREQUAL "c" AND NOT "C" IN_LIST languages)
    set_source_files_properties("${source}" PROPERTIES LANGUAGE CXX)
  endif()
endfunction()
