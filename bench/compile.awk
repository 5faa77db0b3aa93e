# Turns the figures of bench/compile.sh into Markdown tables. Input files, in this order:
# machine.txt (key=value lines, one compiler= line per compiler), compile.txt (one line per
# compilation: options, compiler, then the key=value fields of timecmd and of size) and,
# optionally, objects-before.txt (the object sizes of an earlier generator, in the same form,
# '#' lines aside), with which the sizes of this run are compared.

function field(line, key,    n, i, parts) {
  n = split(line, parts, " ")
  for (i = 1; i <= n; ++i)
    if (index(parts[i], key "=") == 1) return substr(parts[i], length(key) + 2)
  return ""
}
function group(x,    s, r) {
  s = sprintf("%.0f", x)
  r = ""
  while (length(s) > 3) {
    r = "," substr(s, length(s) - 2) r
    s = substr(s, 1, length(s) - 3)
  }
  return s r
}
function opt(x) { return x == "" ? "-" : group(x) }
function verdict(ok) { return ok ? "met" : "**missed**" }
function target(what, value, ok) { targets = targets sprintf("| %s | %s | %s |\n", what, value, verdict(ok)) }

FNR == 1 { file = FILENAME; sub(/.*\//, "", file) }

file == "machine.txt" {
  k = substr($0, 1, index($0, "=") - 1)
  v = substr($0, index($0, "=") + 1)
  if (k == "compiler") {
    name = substr(v, 1, index(v, " ") - 1)
    version[name] = substr(v, index(v, " ") + 1)
    compilers = compilers " " name
  } else machine[k] = v
  next
}

file == "compile.txt" {
  n = $1; cc = $2
  if (!(n in seen_size)) { seen_size[n] = 1; sizes = sizes " " n }
  s[n, cc] = field($0, "median_us") / 1e6
  cpu[n, cc] = field($0, "cpu_us") / 1e6
  mb[n, cc] = field($0, "peak_kb") * 1024 / 1e6
  text[n, cc] = field($0, "text")
  data[n, cc] = field($0, "data")
  bytes[n, cc] = field($0, "bytes")
  next
}

file == "objects-before.txt" && !/^#/ && NF > 0 {
  before[$1, $2] = field($0, "text") + field($0, "data")
  next
}

END {
  printf "Measured %s on %s (%s cores; %s; load average %s at the start, %s at the end).", machine["date"],
         machine["cpu"], machine["cores"], machine["kernel"], machine["load"], machine["load_end"]
  nc = split(compilers, cl, " ")
  for (c = 1; c <= nc; ++c) printf " %s: %s.", cl[c], version[cl[c]]
  printf "\n\n"
  print "Compiling the generated source with -O2 (`-c`; the compilations run one after the other, the median of three up to 1,000 options, one above; peak memory is the largest resident set of the compiler's passes; the targets are on the wall time)\n"
  print "| options | compiler | s (wall) | s (CPU) | peak MB | text bytes | data bytes | object file bytes |"
  print "|---:|---|---:|---:|---:|---:|---:|---:|"
  ns = split(sizes, sl, " ")
  for (i = 1; i <= ns; ++i)
    for (c = 1; c <= nc; ++c) {
      if (!((sl[i], cl[c]) in s)) continue
      printf "| %s | %s | %.2f | %.2f | %s | %s | %s | %s |\n", group(sl[i]), cl[c], s[sl[i], cl[c]],
             cpu[sl[i], cl[c]], group(mb[sl[i], cl[c]]), opt(text[sl[i], cl[c]]), opt(data[sl[i], cl[c]]),
             opt(bytes[sl[i], cl[c]])
    }
  print ""
  for (c = 1; c <= nc; ++c) {
    cc = cl[c]
    if ((5000, cc) in s) {
      target(cc ": 5,000 options in at most 15 s", sprintf("%.1f s", s[5000, cc]), s[5000, cc] <= 15)
      target(cc ": 5,000 options in at most 500 MB", sprintf("%s MB", group(mb[5000, cc])), mb[5000, cc] <= 500)
      if ((500, cc) in s)
        target(cc ": time(5,000 options) / time(500 options), at most 11 (linear)",
               sprintf("%.1f", s[5000, cc] / s[500, cc]), s[5000, cc] / s[500, cc] <= 11)
    }
    if ((100, cc) in s)
      target(cc ": 100 options in at most 0.4 s", sprintf("%.2f s", s[100, cc]), s[100, cc] <= 0.4)
    # object code (text and data) against the earlier generator's, at every size of both
    worst = ""
    for (i = 1; i <= ns; ++i) {
      n = sl[i]
      if (!((n, cc) in before) || text[n, cc] == "") continue
      r = (text[n, cc] + data[n, cc]) / before[n, cc]
      if (worst == "" || r > worst) { worst = r; worst_n = n }
    }
    if (worst != "")
      target(cc ": object code (text and data) smaller than before the tables at every size",
             sprintf("at most %.2f of it (%s options)", worst, group(worst_n)), worst < 1)
  }
  if (targets != "") {
    print "Compile-time targets\n"
    print "| target | measured | verdict |"
    print "|---|---:|---|"
    printf "%s", targets
  }
}
