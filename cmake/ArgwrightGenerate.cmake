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

# _argwright_install_zsh(<dir> <files> [<install() arguments>...])
#
# Installs the zsh completion files (a list) into <dir> under the prefix, or with an empty
# <dir> into share/zsh/site-functions, where zsh looks under its prefix, except under the
# prefix /usr (as chosen at install time), where Debian's zsh looks in
# share/zsh/vendor-completions for what packages install. Further arguments (COMPONENT,
# EXCLUDE_FROM_ALL) go to install().
function(_argwright_install_zsh dir files_list)
  include(GNUInstallDirs)
  if(NOT dir STREQUAL "")
    install(FILES ${files_list} DESTINATION "${dir}" ${ARGN})
    return()
  endif()
  set(files "")
  foreach(file IN LISTS files_list)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    string(APPEND files " \"${file}\"")
  endforeach()
  install(CODE "
    set(zsh_dir \"${CMAKE_INSTALL_DATADIR}/zsh/site-functions\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(zsh_dir \"${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions\")
    endif()
    file(INSTALL${files} DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${zsh_dir}\")" ${ARGN})
endfunction()

# argwright_docs(<target> <file.awd> [MAN] [MARKDOWN] [COMPLETIONS] [INSTALL]
#                [PROGRAM_NAME <name>] [COMPONENT <component>] [EXCLUDE_FROM_ALL]
#                [OPTIONS <argwright-doc options>...])
#
# Writes, at build time, the documents of the program <target> that the description
# describes, with argwright-doc, into <binary dir>/argwright_docs/<target>/:
#
#   MAN          <name>.1, the man page
#   MARKDOWN     <name>.md, the same reference in CommonMark
#   COMPLETIONS  bash/<name>, zsh/_<name> and fish/<name>.fish, the shell completions
#
# and, with INSTALL, installs them where the shells and man look: share/man/man1,
# share/bash-completion/completions, share/zsh/site-functions (share/zsh/vendor-completions
# when the prefix is /usr, as Debian's zsh wants; ARGWRIGHT_ZSH_COMPLETION_DIR, when set,
# chooses another directory) and share/fish/vendor_completions.d (and the Markdown into the
# documentation directory), in the
# install component COMPONENT, left out of a plain install with EXCLUDE_FROM_ALL. The target
# <target>_docs makes them; it is part of the default build. They are written anew whenever the
# description (or argwright-doc) changes.
#
#   PROGRAM_NAME  the command (default: the target's OUTPUT_NAME, else the target's name)
#   OPTIONS       further options of argwright-doc: the help settings the program was
#                 generated with (--unamed-opts, --long-help, ...: better kept in the
#                 description's args statement, which applies to both), --complete-arg, --date
function(argwright_docs target awd)
  cmake_parse_arguments(PARSE_ARGV 2 AWD "MAN;MARKDOWN;COMPLETIONS;INSTALL;EXCLUDE_FROM_ALL"
                        "PROGRAM_NAME;COMPONENT" "OPTIONS")
  if(AWD_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "argwright_docs: unknown arguments: ${AWD_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "argwright_docs: ${target} is not a target")
  endif()
  if(NOT TARGET argwright::argwright-doc)
    message(FATAL_ERROR "argwright_docs: no argwright-doc; use find_package(argwright) "
                        "or add_subdirectory of the argwright sources first")
  endif()
  if(NOT AWD_MAN AND NOT AWD_MARKDOWN AND NOT AWD_COMPLETIONS)
    message(FATAL_ERROR "argwright_docs: name what to write: MAN, MARKDOWN, COMPLETIONS")
  endif()
  foreach(arg IN LISTS AWD_OPTIONS)
    if(arg MATCHES "^(--input|--output|--format|--program-name|--help$|--detailed-help$|--version$|-[iofhV])")
      message(FATAL_ERROR "argwright_docs: ${arg} is not allowed in OPTIONS; "
                          "the function chooses the input, the outputs and the program name")
    endif()
  endforeach()
  set(name "${AWD_PROGRAM_NAME}")
  if(name STREQUAL "")
    get_target_property(name ${target} OUTPUT_NAME)
    if(NOT name)
      set(name ${target})
    endif()
  endif()
  if(name MATCHES "[/ ]")
    message(FATAL_ERROR "argwright_docs: the program name must be a plain file name, not ${name}")
  endif()

  cmake_path(ABSOLUTE_PATH awd BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/argwright_docs/${target}")
  set(outputs "")
  include(GNUInstallDirs)
  set(install_args "")
  if(AWD_COMPONENT)
    list(APPEND install_args COMPONENT ${AWD_COMPONENT})
  endif()
  if(AWD_EXCLUDE_FROM_ALL)
    list(APPEND install_args EXCLUDE_FROM_ALL)
  endif()

  # One document: the format, the file under dir, the install destination.
  macro(_argwright_doc format file destination)
    get_filename_component(subdir "${dir}/${file}" DIRECTORY)
    add_custom_command(OUTPUT "${dir}/${file}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${subdir}"
      COMMAND argwright::argwright-doc -i "${awd}" "--format=${format}" "--program-name=${name}"
              "--output=${dir}/${file}" ${AWD_OPTIONS}
      DEPENDS "${awd}" argwright::argwright-doc
      COMMENT "Writing the ${format} ${file} of ${name} from ${awd}"
      VERBATIM)
    list(APPEND outputs "${dir}/${file}")
    if(AWD_INSTALL AND "${destination}" STREQUAL "zsh")
      _argwright_install_zsh("${ARGWRIGHT_ZSH_COMPLETION_DIR}" "${dir}/${file}" ${install_args})
    elseif(AWD_INSTALL)
      install(FILES "${dir}/${file}" DESTINATION "${destination}" ${install_args})
    endif()
  endmacro()
  if(AWD_MAN)
    _argwright_doc(man "${name}.1" "${CMAKE_INSTALL_MANDIR}/man1")
  endif()
  if(AWD_MARKDOWN)
    _argwright_doc(markdown "${name}.md" "${CMAKE_INSTALL_DOCDIR}")
  endif()
  if(AWD_COMPLETIONS)
    _argwright_doc(bash "bash/${name}" "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
    # zsh loads the function of the file's name: argwright-doc names it so.
    string(REGEX REPLACE "[^A-Za-z0-9_.+-]" "_" zsh_name "${name}")
    _argwright_doc(zsh "zsh/_${zsh_name}" zsh)
    _argwright_doc(fish "fish/${name}.fish" "${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d")
  endif()
  add_custom_target(${target}_docs ALL DEPENDS ${outputs})
endfunction()
