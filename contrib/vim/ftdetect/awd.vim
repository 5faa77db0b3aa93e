" Option descriptions of argwright.
autocmd BufNewFile,BufRead *.awd setfiletype awd
