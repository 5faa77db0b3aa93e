# Turns the raw figures of bench/run.sh into Markdown tables: medians over the rounds, costs
# per argument or line, ratios, and the targets. Input files, in this order: machine.txt,
# results.txt, generation.txt, instructions.txt, compile.txt (see run.sh for their lines).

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
function target(what, value, ok) {
  targets = targets sprintf("| %s | %s | %s |\n", what, value, verdict(ok))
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
file == "instructions.txt" { ins[$1 SUBSEP $2] = $3; ins_units[$1] = $4; ++nins; next }
file == "compile.txt" { comp[$1] = field($0, "median_us"); ++ncomp; next }

function cmdline_table(set_, title,    n, p, i, key, m, g, st) {
  printf "%s (%s arguments; median of %s rounds)\n\n", title, group(units[set_]), machine["runs"]
  print "| program | ns per parse | ns per argument | relative to the generated parser | ns per parse, parser object built every time |"
  print "|---|---:|---:|---:|---:|"
  g = median(ns[set_ SUBSEP "generated"])
  n = split(order[set_], p, " ")
  for (i = 1; i <= n; ++i) {
    key = set_ SUBSEP p[i]
    m = median(ns[key])
    med[key] = m
    st = (key in setup) ? num(median(setup[key])) : "-"
    printf "| %s | %s | %s | %s | %s |\n", name_of(p[i]), num(m), num(m / units[set_]),
           sprintf("%.2f", ratio(m, g)), st
  }
  print ""
}

function length_table(sets, limit_prog, unit,    n, s, i, g, l, first_g) {
  print "| input | " unit " | generated: ns per " unit " | limit: ns per " unit " | generated / limit |"
  print "|---|---:|---:|---:|---:|"
  n = split(sets, s, " ")
  for (i = 1; i <= n; ++i) {
    g = median(ns[s[i] SUBSEP "generated"]) / units[s[i]]
    l = median(ns[s[i] SUBSEP limit_prog]) / units[s[i]]
    if (i == 1) first_g = g
    printf "| %s | %s | %s | %s | %.2f |\n", s[i], group(units[s[i]]), num(g), num(l), g / l
  }
  print ""
  return g / first_g
}

END {
  printf "Measured %s on %s (%s cores; %s), %s, %s. Every figure is the median of %s rounds; within a round every program runs once on every input, one after the other, and each measurement repeats the parse (and the release of what it stored) for at least %s s.\n\n",
         machine["date"], machine["cpu"], machine["cores"], machine["kernel"], machine["cc"],
         machine["libc"], machine["runs"], machine["budget"]
  if (machine["skipped"] != "") {
    n = split(machine["skipped"], sk, " ")
    printf "Skipped (not found on this machine):"
    for (i = 1; i <= n; ++i) printf " %s%s", name_of(sk[i]), i < n ? "," : ".\n\n"
  }
  if (mismatch != "") { printf "%s\n", mismatch }

  cmdline_table("typical", "Command line, typical vector")
  cmdline_table("long", "Command line, long vector")

  printf "Configuration file (%s lines; median of %s rounds)\n\n", group(units["config"]), machine["runs"]
  print "| program | ns per file | ns per line | relative to the generated parser |"
  print "|---|---:|---:|---:|"
  g = median(ns["config" SUBSEP "generated"])
  l = median(ns["config" SUBSEP "limit_config"])
  printf "| %s | %s | %s | 1.00 |\n", name_of("generated"), num(g), num(g / units["config"])
  printf "| %s | %s | %s | %.2f |\n\n", name_of("limit_config"), num(l), num(l / units["config"]), l / g

  print "Cost per argument and per line against the length of the input\n"
  grow_argv = length_table("long-2500 long long-160000", "limit", "argument")
  grow_conf = length_table("config-12500 config config-800000", "limit_config", "line")

  print "Generation (the tool's wall time from fork to exit; median of the rounds' medians)\n"
  print "| description | ms | relative to a trivial C program |"
  print "|---|---:|---:|"
  t0 = median(gen["trivial"]) / 1000
  printf "| (a trivial C program: start-up only) | %.2f | 1.00 |\n", t0
  split("20 100 500 5000", sizes, " ")
  for (i = 1; i <= 4; ++i) {
    t = median(gen["awd-" sizes[i]]) / 1000
    gms[sizes[i]] = t
    printf "| %s options | %.2f | %.2f |\n", sizes[i], t, t / t0
  }
  print ""
  if (ncomp > 0) {
    print "Compiling the generated source with " machine["cc"] ", -O2, once\n"
    print "| description | s |"
    print "|---|---:|"
    for (i = 2; i <= 4; ++i)
      if (sizes[i] in comp) printf "| %s options | %.2f |\n", sizes[i], comp[sizes[i]] / 1e6
    print ""
  }
  if (nins > 0) {
    print "Instructions per parse (callgrind; exact, and independent of the machine's load)\n"
    print "| input | arguments or lines | generated | limit | generated / limit | generated per argument or line | limit per argument or line |"
    print "|---|---:|---:|---:|---:|---:|---:|"
    split("typical long-2500 long long-160000 config", isets, " ")
    for (i = 1; i <= 5; ++i) {
      gi = ins[isets[i] SUBSEP "generated"]
      li = ins[isets[i] SUBSEP (isets[i] == "config" ? "limit_config" : "limit")]
      u = ins_units[isets[i]]
      printf "| %s | %s | %s | %s | %.2f | %s | %s |\n", isets[i], group(u), group(gi), group(li),
             ratio(gi, li), group(gi / u), group(li / u)
      ipa[isets[i]] = gi / u
    }
    print ""
  }

  for (v = 1; v <= 2; ++v) {
    set_ = v == 1 ? "typical" : "long"
    r = ratio(med[set_ SUBSEP "generated"], med[set_ SUBSEP "limit"])
    target(sprintf("generated / limit, %s vector, at most 1.3", set_), sprintf("%.2f", r), r <= 1.3)
  }
  for (v = 1; v <= 2; ++v) {
    set_ = v == 1 ? "typical" : "long"
    n = split(order[set_], p, " ")
    for (i = 1; i <= n; ++i) {
      if (p[i] == "generated" || p[i] == "limit") continue
      r = ratio(med[set_ SUBSEP p[i]], med[set_ SUBSEP "generated"])
      target(sprintf("%s / generated, %s vector, at least 5", name_of(p[i]), set_),
             sprintf("%.1f", r), r >= 5)
    }
  }
  r = ratio(g, l)
  target("configuration file: generated / fgets loop, at most 1.5", sprintf("%.2f", r), r <= 1.5)
  r = ratio(gms[5000], gms[500])
  target("generation: time(5,000 options) / time(500 options), at most 11", sprintf("%.2f", r), r <= 11)
  r = ratio(gms[20], t0)
  target("generation: 20 options / start-up of a trivial C program, under 2", sprintf("%.2f", r), r < 2)
  if (nins > 0) {
    r = ratio(ipa["long-160000"], ipa["long-2500"])
    target("no quadratic step: generated instructions per argument, 160,000 / 2,500 arguments, at most 1.1",
           sprintf("%.2f", r), r <= 1.1)
  }
  target("generated time per argument, 160,000 / 2,500 arguments, at most 1.5 (memory effects included)",
         sprintf("%.2f", grow_argv), grow_argv <= 1.5)
  target("generated time per line, 800,000 / 12,500 lines, at most 1.5 (memory effects included)",
         sprintf("%.2f", grow_conf), grow_conf <= 1.5)
  print "Targets\n"
  print "| target | measured | verdict |"
  print "|---|---:|---|"
  printf "%s", targets
}
