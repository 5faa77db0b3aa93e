# Turns the raw figures of bench/run.sh into Markdown tables: medians over the rounds, costs
# per argument or line, ratios, instruction counts beside the times, and the targets. Input
# files, in this order: machine.txt, results.txt, generation.txt, instructions.txt (see
# run.sh for their lines). The compile-time tables come from compile.awk.

function base(path) { sub(/.*\//, "", path); return path }
function field(line, key,    n, i, parts) {
  n = split(line, parts, " ")
  for (i = 1; i <= n; ++i)
    if (index(parts[i], key "=") == 1) return substr(parts[i], length(key) + 2)
  return ""
}
function median(list,    n, v, i, j, t) {
  n = split(list, v, " ")
  if (n == 0) return ""
  for (i = 2; i <= n; ++i) {
    t = v[i] + 0
    for (j = i - 1; j >= 1 && v[j] + 0 > t; --j) v[j + 1] = v[j]
    v[j + 1] = t
  }
  return n % 2 ? v[(n + 1) / 2] + 0 : (v[n / 2] + v[n / 2 + 1]) / 2
}
function group(x,    s, neg, r) {
  # thousands separators for a rounded number
  s = sprintf("%.0f", x)
  neg = substr(s, 1, 1) == "-"
  if (neg) s = substr(s, 2)
  r = ""
  while (length(s) > 3) {
    r = "," substr(s, length(s) - 2) r
    s = substr(s, 1, length(s) - 3)
  }
  return (neg ? "-" : "") s r
}
function num(x) {
  if (x == "") return "-"
  if (x >= 100) return group(x)
  if (x >= 10) return sprintf("%.1f", x)
  return sprintf("%.2f", x)
}
function ratio(a, b) { return (a == "" || b == "" || b + 0 == 0) ? "" : a / b }
function fixed(x, digits) { return x == "" ? "-" : sprintf("%." digits "f", x) }
function versioned(name, version) { return version == "" ? name : name " " version }
function name_of(p) {
  if (p == "generated") return "argwright (generated parser)"
  if (p == "limit") return "limit: getopt_long loop by hand"
  if (p == "limit_config") return "limit: fgets loop by hand"
  if (p == "cli11") return versioned("CLI11", pkg["libcli11-dev"])
  if (p == "cxxopts") return versioned("cxxopts", pkg["libcxxopts-dev"])
  if (p == "boost_po") return versioned("Boost.Program_options", pkg["libboost-program-options-dev"])
  if (p == "argparse") return machine["python"] == "" ? "Python argparse" : "Python argparse (" machine["python"] ")"
  return p
}
function verdict(ok) { return ok ? "met" : "**missed**" }

FNR == 1 { file = base(FILENAME) }

file == "machine.txt" {
  k = substr($0, 1, index($0, "=") - 1)
  v = substr($0, index($0, "=") + 1)
  if (k == "pkg") { split(v, pv, " "); pkg[pv[1]] = pv[2] == "-" ? "" : pv[2] }
  else machine[k] = v
  next
}

file == "results.txt" {
  set_ = $1; prog = $2; units[set_] = $4
  key = set_ SUBSEP prog
  if (!(key in seen)) { seen[key] = 1; order[set_] = order[set_] " " prog }
  ns[key] = ns[key] " " field($0, "ns_per_parse")
  f = field($0, "faults_per_parse")
  if (f != "") faults[key] = faults[key] " " f
  s = field($0, "ns_per_parse_setup")
  if (s != "") setup[key] = setup[key] " " s
  c = field($0, "checksum")
  if (!(set_ in sum)) { sum[set_] = c; sum_prog[set_] = prog }
  else if (sum[set_] != c)
    mismatch = mismatch sprintf("checksum mismatch in %s: %s gives %s, %s gives %s\n",
                                set_, sum_prog[set_], sum[set_], prog, c)
  next
}

file == "generation.txt" { gen[$1] = gen[$1] " " field($0, "median_us"); next }
file == "instructions.txt" { ins[$1 SUBSEP $2] = $3; ++nins; next }

# Instructions per parse of a program on an input, or "" when not counted.
function instr(set_, prog) { return (set_ SUBSEP prog) in ins ? ins[set_ SUBSEP prog] : "" }
function count(x) { return x == "" ? "-" : group(x) }

# One table of programs on an input: time, instructions and page faults, each program
# against the generated parser.
function program_table(set_, title, unit, with_setup,    n, p, i, key, m, g, gi, mi, st) {
  printf "%s (%s %ss; median of %s rounds)\n\n", title, group(units[set_]), unit, machine["runs"]
  printf "| program | ns per parse | ns per %s | relative to the generated parser | instructions per parse | instructions, relative | page faults per parse |%s\n", unit,
         with_setup ? " ns per parse, parser object built every time |" : ""
  printf "|---|---:|---:|---:|---:|---:|---:|%s\n", with_setup ? "---:|" : ""
  g = median(ns[set_ SUBSEP "generated"])
  gi = instr(set_, "generated")
  n = split(order[set_], p, " ")
  for (i = 1; i <= n; ++i) {
    key = set_ SUBSEP p[i]
    m = median(ns[key])
    med[key] = m
    mi = instr(set_, p[i])
    printf "| %s | %s | %s | %s | %s | %s | %s |", name_of(p[i]), num(m), num(m / units[set_]),
           fixed(ratio(m, g), 2), count(mi), fixed(ratio(mi, gi), 2),
           (key in faults) ? sprintf("%.1f", median(faults[key])) : "-"
    if (with_setup) printf " %s |", (key in setup) ? num(median(setup[key])) : "-"
    printf "\n"
  }
  print ""
}

# Cost per unit against the length of the input, for the generated parser and its limit.
# Sets the largest and smallest generated instructions per unit in sweep_max, sweep_min.
function length_table(sets, limit_prog, unit,    n, s, i, g, l, gi, li, first_g) {
  print "| input | " unit "s | generated: ns per " unit " | limit: ns per " unit " | generated / limit | generated: instructions per " unit " | limit: instructions per " unit " | generated / limit, instructions |"
  print "|---|---:|---:|---:|---:|---:|---:|---:|"
  n = split(sets, s, " ")
  sweep_max = sweep_min = ""
  for (i = 1; i <= n; ++i) {
    g = median(ns[s[i] SUBSEP "generated"]) / units[s[i]]
    l = median(ns[s[i] SUBSEP limit_prog]) / units[s[i]]
    gi = instr(s[i], "generated")
    li = instr(s[i], limit_prog)
    if (gi != "") {
      gi /= units[s[i]]
      if (sweep_max == "" || gi > sweep_max) sweep_max = gi
      if (sweep_min == "" || gi < sweep_min) sweep_min = gi
    }
    if (li != "") li /= units[s[i]]
    if (i == 1) first_g = g
    printf "| %s | %s | %s | %s | %.2f | %s | %s | %s |\n", s[i], group(units[s[i]]), num(g), num(l), g / l,
           count(gi), count(li), fixed(ratio(gi, li), 2)
  }
  print ""
  return g / first_g
}

function target(what, value, value_ins, ok) {
  targets = targets sprintf("| %s | %s | %s | %s |\n", what, value, value_ins, verdict(ok))
}

END {
  printf "Measured %s on %s (%s cores; %s; load average %s at the start, %s at the end), %s, %s. Every time is the median of %s rounds; within a round every program runs once on every input, one after the other, and each measurement repeats the parse (and the release of what it stored) for at least %s s. Instruction counts (callgrind) are exact and do not depend on the load. Every C and C++ program keeps the memory it frees (no heap trimming, no mmap; `bench_keep_memory` in `common/bench.h`), so page faults do not weigh on one program more than another.\n\n",
         machine["date"], machine["cpu"], machine["cores"], machine["kernel"], machine["load_start"],
         machine["load_end"], machine["cc"], machine["libc"], machine["runs"], machine["budget"]
  if (machine["skipped"] != "") {
    n = split(machine["skipped"], sk, " ")
    printf "Skipped (not found on this machine):"
    for (i = 1; i <= n; ++i) printf " %s%s", name_of(sk[i]), i < n ? "," : ".\n\n"
  }
  if (mismatch != "") { printf "%s\n", mismatch }

  program_table("typical", "Command line, typical vector", "argument", 1)
  program_table("long", "Command line, long vector", "argument", 1)
  program_table("config", "Configuration file", "line", 0)

  print "Cost per argument and per line against the length of the input\n"
  grow_argv = length_table("long-2500 long-5000 long-10000 long long-40000 long-80000 long-160000", "limit", "argument")
  flat_max = sweep_max; flat_min = sweep_min
  grow_conf = length_table("config-12500 config config-800000", "limit_config", "line")

  print "Generation (the tool's wall time from fork to exit; median of the rounds' medians)\n"
  print "| description | ms | relative to a trivial C program |"
  print "|---|---:|---:|"
  t0 = median(gen["trivial"]) / 1000
  printf "| (a trivial C program: start-up only) | %.2f | 1.00 |\n", t0
  ng = split("20 100 500 1000 2000 5000", sizes, " ")
  for (i = 1; i <= ng; ++i) {
    if (!(("awd-" sizes[i]) in gen)) continue
    t = median(gen["awd-" sizes[i]]) / 1000
    gms[sizes[i]] = t
    printf "| %s options | %.2f | %.2f |\n", group(sizes[i]), t, t / t0
  }
  print ""

  for (v = 1; v <= 2; ++v) {
    set_ = v == 1 ? "typical" : "long"
    r = ratio(med[set_ SUBSEP "generated"], med[set_ SUBSEP "limit"])
    ri = ratio(instr(set_, "generated"), instr(set_, "limit"))
    target(sprintf("generated / limit, %s vector, at most 1.15", set_), fixed(r, 2), fixed(ri, 2), r <= 1.15)
  }
  r = ratio(med["config" SUBSEP "generated"], med["config" SUBSEP "limit_config"])
  ri = ratio(instr("config", "generated"), instr("config", "limit_config"))
  target("generated / limit, configuration file, at most 1.3", fixed(r, 2), fixed(ri, 2), r <= 1.3)
  for (v = 1; v <= 2; ++v) {
    set_ = v == 1 ? "typical" : "long"
    n = split(order[set_], p, " ")
    for (i = 1; i <= n; ++i) {
      if (p[i] == "generated" || p[i] == "limit") continue
      r = ratio(med[set_ SUBSEP p[i]], med[set_ SUBSEP "generated"])
      ri = ratio(instr(set_, p[i]), instr(set_, "generated"))
      target(sprintf("%s / generated, %s vector, at least 5", name_of(p[i]), set_), fixed(r, 1), fixed(ri, 1), r >= 5)
    }
  }
  if (nins > 0) {
    r = ratio(flat_max, flat_min)
    target("instructions per argument flat: generated, largest / smallest from 2,500 to 160,000 arguments, at most 1.1",
           "-", fixed(r, 2), r <= 1.1)
  }
  r = ratio(gms[20], t0)
  target("generation: 20 options / start-up of a trivial C program, under 2", fixed(r, 2), "-", r < 2)
  r = ratio(gms[5000], gms[500])
  target("generation: time(5,000 options) / time(500 options), at most 11", fixed(r, 2), "-", r <= 11)
  target("generated time per argument, 160,000 / 2,500 arguments, at most 1.5 (memory effects included)",
         fixed(grow_argv, 2), "-", grow_argv <= 1.5)
  target("generated time per line, 800,000 / 12,500 lines, at most 1.5 (memory effects included)",
         fixed(grow_conf, 2), "-", grow_conf <= 1.5)
  print "Targets (the verdict is on the time; the instruction ratio beside it is the repeatable figure)\n"
  print "| target | time | instructions | verdict |"
  print "|---|---:|---:|---|"
  printf "%s\n", targets
}
