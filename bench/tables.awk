# Turns the raw figures of bench/run.sh into Markdown tables: medians over the rounds, costs
# per argument or line, ratios, instruction counts beside the times, and the targets. Input
# files, in this order: machine.txt, results.txt, generation.txt, instructions.txt,
# pairs.txt (see run.sh for their lines). The compile-time tables come from compile.awk.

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
  if (p == "commands") return "argwright, the same options under a command"
  if (p == "limit") return "limit: getopt_long loop by hand"
  if (p == "limit_commands") return "limit: getopt_long loops by hand, global options then the command's"
  if (p == "limit_config") return "limit: fgets loop by hand"
  if (p == "cli11") return versioned("CLI11", pkg["libcli11-dev"])
  if (p == "cxxopts") return versioned("cxxopts", pkg["libcxxopts-dev"])
  if (p == "boost_po") return versioned("Boost.Program_options", pkg["libboost-program-options-dev"])
  if (p == "argparse") return machine["python"] == "" ? "Python argparse" : "Python argparse (" machine["python"] ")"
  return p
}
function verdict(ok) { return ok ? "met" : "**missed**" }
function short_name(p) {
  if (p == "generated") return "generated"
  if (p == "limit" || p == "limit_config") return "limit"
  if (p == "commands") return "commands"
  if (p == "limit_commands") return "limit of commands"
  return name_of(p)
}
function input_name(set_) {
  if (set_ == "typical") return "typical vector"
  if (set_ == "long") return "long vector"
  if (set_ == "config") return "configuration file"
  return set_
}
function loads(    s, r) {
  r = ""
  for (s = 1; s <= nseries; ++s) r = r (s > 1 ? "; " : "") pair_load[s]
  return r
}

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

# An interleaved pair: the ratio of the two times, by comparison (set, a, b) and series.
file == "pairs.txt" && $1 == "load" { pair_load[$2] = $3 " " $4 " " $5; next }
file == "pairs.txt" {
  key = $3 SUBSEP $4 SUBSEP $5
  if (!(key in pair_seen)) { pair_seen[key] = 1; pair_order[++npair_keys] = key }
  pair_ratios[key SUBSEP $1] = pair_ratios[key SUBSEP $1] " " ($6 / $7)
  if ($1 > nseries) nseries = $1
  next
}

# The medians of the series of pairs of a comparison, lowest and highest, and the range of
# single pairs: sets pair_lo, pair_hi, single_lo, single_hi; 0 when it has no pairs.
function pair_range(set_, a, b,    key, s, m, n, v, i) {
  key = set_ SUBSEP a SUBSEP b
  if (!(key in pair_seen)) return 0
  pair_lo = pair_hi = single_lo = single_hi = ""
  for (s = 1; s <= nseries; ++s) {
    m = median(pair_ratios[key SUBSEP s])
    if (m == "") continue
    if (pair_lo == "" || m < pair_lo) pair_lo = m
    if (pair_hi == "" || m > pair_hi) pair_hi = m
    n = split(pair_ratios[key SUBSEP s], v, " ")
    for (i = 1; i <= n; ++i) {
      if (single_lo == "" || v[i] + 0 < single_lo) single_lo = v[i] + 0
      if (single_hi == "" || v[i] + 0 > single_hi) single_hi = v[i] + 0
    }
  }
  return 1
}
function span(lo, hi, digits) {
  return fixed(lo, digits) == fixed(hi, digits) ? fixed(lo, digits) : fixed(lo, digits) "–" fixed(hi, digits)
}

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

  # the ratios of the targets: from the interleaved pairs (the highest median of a series
  # for an upper bound, the lowest for a lower one), else from the medians of the rounds
  if (npair_keys > 0) {
    printf "Ratios of times over interleaved pairs (%s series of %s pairs, every run pinned to %s; load average %s at the start of the series): the median of each series, lowest to highest, and the range of single pairs\n\n",
           nseries, machine["pairs"], machine["pinned"] == "none" ? "no core (not pinned)" : "core " machine["pinned"], loads()
    print "| ratio | medians of the series | single pairs | instructions |"
    print "|---|---:|---:|---:|"
    for (i = 1; i <= npair_keys; ++i) {
      split(pair_order[i], pk, SUBSEP)
      pair_range(pk[1], pk[2], pk[3])
      printf "| %s / %s, %s | %s | %s | %s |\n", short_name(pk[2]), short_name(pk[3]), input_name(pk[1]),
             span(pair_lo, pair_hi, 2), span(single_lo, single_hi, 2),
             fixed(ratio(instr(pk[1], pk[2]), instr(pk[1], pk[3])), 3)
    }
    print ""
  }
  for (v = 1; v <= 3; ++v) {
    set_ = v == 1 ? "typical" : v == 2 ? "long" : "config"
    lim = v == 3 ? "limit_config" : "limit"
    if (pair_range(set_, "generated", lim)) r = pair_hi
    else r = ratio(med[set_ SUBSEP "generated"], med[set_ SUBSEP lim])
    ri = ratio(instr(set_, "generated"), instr(set_, lim))
    target(sprintf("generated / limit, %s, at most 1.05 in time and 1.00 in instructions", input_name(set_)),
           fixed(r, 2), fixed(ri, 3), r <= 1.05 && (ri == "" || ri <= 1.00))
  }
  for (v = 1; v <= 2; ++v) {
    set_ = v == 1 ? "typical" : "long"
    if (pair_range(set_, "commands", "limit_commands")) r = pair_hi
    else r = ratio(med[set_ SUBSEP "commands"], med[set_ SUBSEP "limit_commands"])
    ri = ratio(instr(set_, "commands"), instr(set_, "limit_commands"))
    if (r != "" || ri != "")
      target(sprintf("commands / limit of commands, %s, at most 1.05 in time and 1.00 in instructions", input_name(set_)),
             fixed(r, 2), fixed(ri, 3), r <= 1.05 && (ri == "" || ri <= 1.00))
  }
  for (v = 1; v <= 2; ++v) {
    set_ = v == 1 ? "typical" : "long"
    n = split(order[set_], p, " ")
    for (i = 1; i <= n; ++i) {
      # the other parsers; the parser of commands is the generated one too
      if (p[i] == "generated" || p[i] == "limit" || p[i] == "commands" || p[i] == "limit_commands") continue
      if (pair_range(set_, p[i], "generated")) r = pair_lo
      else r = ratio(med[set_ SUBSEP p[i]], med[set_ SUBSEP "generated"])
      ri = ratio(instr(set_, p[i]), instr(set_, "generated"))
      target(sprintf("%s / generated, %s, at least 5", name_of(p[i]), input_name(set_)), fixed(r, 1), fixed(ri, 1), r >= 5)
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
  print "Targets (the time of a ratio of the generated parser to its limit is the highest median of the series of pairs, of another parser to the generated one the lowest; the instruction ratio beside it is exact)\n"
  print "| target | time | instructions | verdict |"
  print "|---|---:|---:|---|"
  printf "%s\n", targets
}
