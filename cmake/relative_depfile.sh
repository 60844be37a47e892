#!/usr/bin/env bash
# Runs a compiler, and then names the checkout's files in the dependency file that it wrote relative to the build
# folder. Ninja reads a path in such a file only up to a character such as an apostrophe, so in a checkout whose
# folder holds one every header would seem missing, and every build would compile everything again.
# relative_depfile.sh CHECKOUT RELATIVE COMPILER ARGUMENTS...
set -uo pipefail
checkout=$1 relative=$2
shift 2
"$@" || exit
depfile=
for ((i = 1; i < $#; ++i)); do
    next=$((i + 1))
    [[ ${!i} == -MF ]] && depfile=${!next}
done
[[ -n $depfile && -f $depfile ]] || exit 0
# As the compiler writes a path there.
escaped=${checkout//\$/\$\$}
escaped=${escaped//#/\\#}
escaped=${escaped// /\\ }
text=$(<"$depfile")
printf '%s\n' "${text//"$escaped/"/"$relative/"}" >"$depfile"
