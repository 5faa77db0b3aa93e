// Option kinds and their four name tables.
#ifndef ARGWRIGHT_ARGSDEF_H
#define ARGWRIGHT_ARGSDEF_H

enum {
  ARG_NO = 0,
  ARG_FLAG,
  ARG_STRING,
  ARG_INT,
  ARG_SHORT,
  ARG_LONG,
  ARG_FLOAT,
  ARG_DOUBLE,
  ARG_LONGDOUBLE,
  ARG_LONGLONG,
  ARG_ENUM,
  ARG_KIND_COUNT
};

// Each table has ARG_KIND_COUNT entries; a null entry means "none".
extern const char *const arg_type_constants[ARG_KIND_COUNT];
extern const char *const arg_names[ARG_KIND_COUNT];
extern const char *const arg_types[ARG_KIND_COUNT];
extern const char *const arg_types_names[ARG_KIND_COUNT];

#endif
