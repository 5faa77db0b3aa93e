# fish completion for argwright: written by argwright-doc from cmdline.awd: edit the
# description, not this file. It goes into a directory of $fish_complete_path (such as
# vendor_completions.d) as argwright.fish, or is sourced by hand.

# Whether an option may not be given at the cursor: the options have ended (--), or one of
# the options named (long names, and letters after -s) is on the command line already.
function _argwright_excluded
    set -l longs
    set -l letters
    while set -q argv[1]
        if test "$argv[1]" = -s
            set -a letters $argv[2]
            set -e argv[1..2]
        else
            set -a longs $argv[1]
            set -e argv[1]
        end
    end
    set -l tokens (commandline -opc)[2..-1]
    # An option that waits for its argument in the word being completed is not given yet, so
    # that its own completion, which this condition also guards, still applies.
    if set -q tokens[1]
        if string match -q -- '--?*' $tokens[-1]
            contains -- (string sub -s 3 -- $tokens[-1]) 'input' 'func-name' 'arg-struct-name' 'file-name' 'output-dir' 'header-output-dir' 'src-output-dir' 'c-extension' 'header-extension' 'env-prefix' 'usage-status' 'set-package' 'set-version'; and set -e tokens[-1]
        else if string match -q -- '-?*' $tokens[-1]
            contains -- (string sub -s -1 -- $tokens[-1]) 'i' 'f' 'a' 'F' 'c' 'H'; and set -e tokens[-1]
        end
    end
    for token in $tokens
        test "$token" = --; and return 0
        if string match -q -- '--*' $token
            contains -- (string split -m 1 = -- (string sub -s 3 -- $token))[1] $longs; and return 0
        else if string match -q -- '-?*' $token
            # Letters, up to the first that takes an argument (the rest of the word).
            for letter in (string split '' -- (string sub -s 2 -- $token))
                contains -- $letter $letters; and return 0
                contains -- $letter 'i' 'f' 'a' 'F' 'c' 'H' 'u'; and break
            end
        end
    end
    return 1
end

# The files that match the pattern $argv[1], and directories to walk into.
function _argwright_matching
    set -l token (string replace -r -- '^--[^=]*=' '' (commandline -ct))
    for path in (complete -C"__argwright_no_such_command_ $token")
        set -l name (string split -m 1 \t -- $path)[1]
        if string match -q -- '*/' $name
            or string match -q -- $argv[1] (string replace -r '.*/' '' -- $name)
            printf '%s\n' $name
        end
    end
end

# The directories that the word at the cursor begins, without a "--name=" before it.
function _argwright_directories
    __fish_complete_directories (string replace -r -- '^--[^=]*=' '' (commandline -ct))
end

complete -c 'argwright' -f
complete -c 'argwright' -n 'not _argwright_excluded -s \'h\' \'help\'' -s 'h' -l 'help' -d 'Print help and exit'
complete -c 'argwright' -n 'not _argwright_excluded \'detailed-help\'' -l 'detailed-help' -d 'Print help, including all details and hidden options, and exit'
complete -c 'argwright' -n 'not _argwright_excluded -s \'V\' \'version\'' -s 'V' -l 'version' -d 'Print version and exit'
complete -c 'argwright' -n 'not _argwright_excluded -s \'i\' \'input\'' -s 'i' -l 'input' -r -f -a '(_argwright_matching \'*.awd\')' -d 'input file (default std input)'
complete -c 'argwright' -n 'not _argwright_excluded -s \'f\' \'func-name\'' -s 'f' -l 'func-name' -r -f -d 'name of generated function'
complete -c 'argwright' -n 'not _argwright_excluded -s \'a\' \'arg-struct-name\'' -s 'a' -l 'arg-struct-name' -r -f -d 'name of generated args info struct'
complete -c 'argwright' -n 'not _argwright_excluded -s \'F\' \'file-name\'' -s 'F' -l 'file-name' -r -f -d 'name of generated file'
complete -c 'argwright' -n 'not _argwright_excluded \'output-dir\'' -l 'output-dir' -r -f -a '(_argwright_directories)' -d 'output directory'
complete -c 'argwright' -n 'not _argwright_excluded \'header-output-dir\'' -l 'header-output-dir' -r -f -a '(_argwright_directories)' -d 'header output directory'
complete -c 'argwright' -n 'not _argwright_excluded \'src-output-dir\'' -l 'src-output-dir' -r -f -a '(_argwright_directories)' -d 'source output directory'
complete -c 'argwright' -n 'not _argwright_excluded -s \'c\' \'c-extension\'' -s 'c' -l 'c-extension' -r -f -d 'extension of c file'
complete -c 'argwright' -n 'not _argwright_excluded -s \'H\' \'header-extension\'' -s 'H' -l 'header-extension' -r -f -d 'extension of header file'
complete -c 'argwright' -n 'not _argwright_excluded -s \'l\' \'long-help\'' -s 'l' -l 'long-help' -d 'long usage line in help'
complete -c 'argwright' -n 'not _argwright_excluded \'default-optional\'' -l 'default-optional' -d 'by default, an option is considered optional if not specified otherwise'
complete -c 'argwright' -n 'not _argwright_excluded \'negatable-flags\'' -l 'negatable-flags' -d 'every flag is negatable: --no-NAME sets it off, --NAME on'
complete -c 'argwright' -n 'not _argwright_excluded \'last-wins\'' -l 'last-wins' -d 'an option of one value given again replaces its value'
complete -c 'argwright' -n 'not _argwright_excluded \'refuse-extra-args\'' -l 'refuse-extra-args' -d 'without --unamed-opts, the program refuses extra words on its command line'
complete -c 'argwright' -n 'not _argwright_excluded \'command-optional\'' -l 'command-optional' -d 'a program with commands may run without a command'
complete -c 'argwright' -n 'not _argwright_excluded -s \'u\' \'unamed-opts\'' -s 'u' -l 'unamed-opts' -f -d 'accept options without names (e.g., file names)'
complete -c 'argwright' -n 'not _argwright_excluded -s \'C\' \'conf-parser\'' -s 'C' -l 'conf-parser' -d 'generate a config file parser'
complete -c 'argwright' -n 'not _argwright_excluded -s \'S\' \'string-parser\'' -s 'S' -l 'string-parser' -d 'generate a string parser (the string contains the command line)'
complete -c 'argwright' -n 'not _argwright_excluded \'env-prefix\'' -l 'env-prefix' -r -f -d 'an option not given takes its value from the environment variable PREFIX_LONGNAME'
complete -c 'argwright' -n 'not _argwright_excluded -s \'G\' \'include-getopt\'' -s 'G' -l 'include-getopt' -d 'adds the code for getopt_long in the generated C file'
complete -c 'argwright' -n 'not _argwright_excluded \'response-files\'' -l 'response-files' -d 'the generated parser expands arguments @FILE'
complete -c 'argwright' -n 'not _argwright_excluded -s \'n\' \'no-handle-help\'' -s 'n' -l 'no-handle-help' -d 'do not handle --help|-h automatically'
complete -c 'argwright' -n 'not _argwright_excluded \'no-help\'' -l 'no-help' -d 'do not add --help|-h automatically'
complete -c 'argwright' -n 'not _argwright_excluded -s \'N\' \'no-handle-version\'' -s 'N' -l 'no-handle-version' -d 'do not handle --version|-V automatically'
complete -c 'argwright' -n 'not _argwright_excluded \'no-version\'' -l 'no-version' -d 'do not add --version|-V automatically'
complete -c 'argwright' -n 'not _argwright_excluded -s \'e\' \'no-handle-error\'' -s 'e' -l 'no-handle-error' -d 'do not exit on errors'
complete -c 'argwright' -n 'not _argwright_excluded \'suggestions\'' -l 'suggestions' -d 'name the closest options and values in the messages of usage errors, and end each with a line that points to --help'
complete -c 'argwright' -n 'not _argwright_excluded \'usage-status\'' -l 'usage-status' -r -f -d 'the exit status of the generated parser on a usage error'
complete -c 'argwright' -n 'not _argwright_excluded \'show-required\'' -l 'show-required' -f -d 'in the output of help will specify which options are mandatory, by using the optional passed string'
complete -c 'argwright' -n 'not _argwright_excluded \'strict-hidden\'' -l 'strict-hidden' -d 'completely hide hidden options'
complete -c 'argwright' -n 'not _argwright_excluded -s \'g\' \'gen-version\'' -s 'g' -l 'gen-version' -d 'put argwright version in the generated file'
complete -c 'argwright' -n 'not _argwright_excluded \'set-package\'' -l 'set-package' -r -f -d 'set the package name (override package defined in the .awd file)'
complete -c 'argwright' -n 'not _argwright_excluded \'set-version\'' -l 'set-version' -r -f -d 'set the version number (override version defined in the .awd file)'
complete -c 'argwright' -n 'not _argwright_excluded \'show-help\'' -l 'show-help' -d 'show the output of --help instead of generating code'
complete -c 'argwright' -n 'not _argwright_excluded \'show-full-help\'' -l 'show-full-help' -d 'show the output of --full-help (i.e., including hidden options) instead of generating code'
complete -c 'argwright' -n 'not _argwright_excluded \'show-detailed-help\'' -l 'show-detailed-help' -d 'show the output of --detailed-help (i.e., including details and hidden options) instead of generating code'
complete -c 'argwright' -n 'not _argwright_excluded \'show-version\'' -l 'show-version' -d 'show the output of --version instead of generating code'
