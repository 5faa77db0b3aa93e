# fish completion for argwright-doc: written by argwright-doc from argwright-doc.awd: edit the
# description, not this file. It goes into a directory of $fish_complete_path (such as
# vendor_completions.d) as argwright-doc.fish, or is sourced by hand.

# Whether an option may not be given at the cursor: the options have ended (--), or one of
# the options named (long names, and letters after -s) is on the command line already.
function _argwright_doc_excluded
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
            contains -- (string sub -s 3 -- $tokens[-1]) 'input' 'output' 'format' 'program-name' 'date' 'complete-arg' 'sections' 'env-prefix' 'set-package' 'set-version'; and set -e tokens[-1]
        else if string match -q -- '-?*' $tokens[-1]
            contains -- (string sub -s -1 -- $tokens[-1]) 'i' 'o' 'f'; and set -e tokens[-1]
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
                contains -- $letter 'i' 'o' 'f' 'u'; and break
            end
        end
    end
    return 1
end

# The files that match the pattern $argv[1], and directories to walk into.
function _argwright_doc_matching
    set -l token (string replace -r -- '^--[^=]*=' '' (commandline -ct))
    for path in (complete -C"__argwright_no_such_command_ $token")
        set -l name (string split -m 1 \t -- $path)[1]
        if string match -q -- '*/' $name
            or string match -q -- $argv[1] (string replace -r '.*/' '' -- $name)
            printf '%s\n' $name
        end
    end
end

complete -c 'argwright-doc' -f
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded -s \'h\' \'help\'' -s 'h' -l 'help' -d 'Print help and exit'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'detailed-help\'' -l 'detailed-help' -d 'Print help, including all details and hidden options, and exit'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded -s \'V\' \'version\'' -s 'V' -l 'version' -d 'Print version and exit'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded -s \'i\' \'input\'' -s 'i' -l 'input' -r -f -a '(_argwright_doc_matching \'*.awd\')' -d 'the option description (default std input)'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded -s \'o\' \'output\'' -s 'o' -l 'output' -r -F -d 'write to this file, replaced whole (default std output)'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded -s \'f\' \'format\'' -s 'f' -l 'format' -r -f -a '\'man\' \'markdown\' \'bash\' \'zsh\' \'fish\'' -d 'what to write'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'program-name\'' -l 'program-name' -r -f -d 'the command the completion is for and the man page\'s title (default: the package name)'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'date\'' -l 'date' -r -f -d 'the date of the man page (default: today, or SOURCE_DATE_EPOCH)'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded' -l 'complete-arg' -r -f -d 'complete the argument of --OPTION with WHAT: file, dir, none, a pattern of file names such as *.conf, or command:CMD'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'sections\'' -l 'sections' -r -F -d 'add the sections of this file to the man page and the Markdown: a line [NAME] opens one, paragraphs follow, indented lines are examples'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'command-pages\'' -l 'command-pages' -d 'with --format=man, also write the page of each command of the program, PROGRAM-COMMAND.1, beside the page: in the directory of --output, else in the current directory'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded -s \'l\' \'long-help\'' -s 'l' -l 'long-help' -d 'long usage line in help'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'default-optional\'' -l 'default-optional' -d 'by default, an option is considered optional if not specified otherwise'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'negatable-flags\'' -l 'negatable-flags' -d 'every flag is negatable: --no-NAME sets it off, --NAME on'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'last-wins\'' -l 'last-wins' -d 'an option of one value given again replaces its value'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded -s \'u\' \'unamed-opts\'' -s 'u' -l 'unamed-opts' -f -d 'accept options without names (e.g., file names)'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'no-help\'' -l 'no-help' -d 'do not add --help|-h automatically'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'no-version\'' -l 'no-version' -d 'do not add --version|-V automatically'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'show-required\'' -l 'show-required' -f -d 'in the output of help will specify which options are mandatory, by using the optional passed string'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'strict-hidden\'' -l 'strict-hidden' -d 'completely hide hidden options'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'env-prefix\'' -l 'env-prefix' -r -f -d 'an option not given takes its value from the environment variable PREFIX_LONGNAME'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'set-package\'' -l 'set-package' -r -f -d 'set the package name (override package defined in the .awd file)'
complete -c 'argwright-doc' -n 'not _argwright_doc_excluded \'set-version\'' -l 'set-version' -r -f -d 'set the version number (override version defined in the .awd file)'
