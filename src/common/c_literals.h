// The texts of C string literals, as the C writer places them and as the document writers
// read them back.
#ifndef ARGWRIGHT_C_LITERALS_H
#define ARGWRIGHT_C_LITERALS_H

#include <cstddef>
#include <string>

// Text that goes into a C string literal: line breaks written \n and \r, a trigraph taken
// apart as "?\?", the escape character \e (or \E) written \033 and a backslash that starts no
// escape standard C reads (\g, \x with no digit or beyond a byte, \u naming no valid
// character, an octal escape beyond a byte) doubled, so that the program prints the sequence
// as written. The escapes C reads, \" among them, are kept. (A fragment parameter declared with
// $literal:$ is written so where it is placed.)
std::string c_literal_text(const std::string &text);
// How many characters of text the escape that starts at pos (a backslash) takes in standard
// C; 0 when C reads none there.
std::size_t c_escape_length(const std::string &text, std::size_t pos);

#endif
