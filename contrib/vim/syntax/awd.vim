" Vim syntax file
" Language: argwright option description (.awd)

if exists("b:current_syntax")
  finish
endif

syn case match

" Keywords stand wherever their letters do, but a description writes them as words.
syn keyword awdStatement package version purpose description usage versiontext args
syn keyword awdStatement section text defgroup defmode defcommand
syn keyword awdOption    option groupoption modeoption
syn keyword awdProperty  sectiondesc groupdesc modedesc commanddesc default typestr details values
syn keyword awdProperty  group mode dependon env
syn keyword awdAttribute required optional yes no flag on off multiple argoptional negatable lastwins nosplit hidden
syn keyword awdType      string int short long float double longdouble longlong enum

" The short letter after the long name: one character, or - for none.
syn match   awdLetter    /\%(\<\%(option\|groupoption\|modeoption\)\_s\+"[^"]*"\_s\+\)\@<=[-0-9?A-Za-z]\ze\_s/

syn match   awdRange     /(\%(\d\+\|\d\+-\d*\|-\d\+\))/
syn match   awdEscape    /\\\\n\|\\n\|\\"\|\\$/ contained
syn region  awdString    start=/"/ skip=/\\\\\|\\"/ end=/"/ contains=awdEscape
syn match   awdComment   /#.*$/ contains=@Spell

hi def link awdStatement Statement
hi def link awdOption    Keyword
hi def link awdProperty  Identifier
hi def link awdAttribute Constant
hi def link awdType      Type
hi def link awdLetter    Special
hi def link awdRange     Number
hi def link awdEscape    SpecialChar
hi def link awdString    String
hi def link awdComment   Comment

let b:current_syntax = "awd"
