# bash completion for quorvale-cli                          -*- shell-script -*-
#
# Options come from the program's own --help and format keys from its
# --list-formats, so the completion always matches the installed program.
# After -i/--input, -o/--output and --name-file it completes file names,
# after -f/--format the format keys and indexes, after --form the starter
# forms' names (from the same list), after --template the placeholders a
# template may start with.

# One line per option: short name, long name (either "." when missing) and
# its value (required, optional or none), read from the help's option lines
# ("  -f, --format=FMT|IND  Output format...").
_quorvale_cli_option_table()
{
    "$1" --help 2>/dev/null | awk '
        /^  -/ {
            flags = substr($0, 3); sub(/  .*/, "", flags)
            value = "none"
            if (flags ~ /\[=|=\[/) value = "optional"; else if (flags ~ /=/) value = "required"
            short = "."; long = "."
            n = split(flags, names, ", ")
            for (i = 1; i <= n; i++) {
                name = names[i]; sub(/[=[].*/, "", name)
                if (name ~ /^--/) long = name; else short = name
            }
            print short, long, value
        }'
}

# Adds the lines of standard input that start with $1 to COMPREPLY (fed by
# redirection, not a pipe: a pipe would fill COMPREPLY in a subshell).
_quorvale_cli_add_matching()
{
    local word
    while IFS= read -r word; do
        [[ $word == "$1"* ]] && COMPREPLY+=("$word")
    done
}

# The values an option takes, for the part already typed.
_quorvale_cli_values()
{
    local program=$1 option=$2 cur=$3
    case $option in
    -f | --format)
        _quorvale_cli_add_matching "$cur" < <("$program" --list-formats 2>/dev/null |
            awk '$1 ~ /^[0-9]+$/ { print $1; n = split($2, keys, ","); for (i = 1; i <= n; i++) print keys[i] }')
        ;;
    --form)
        # The starter forms' lines begin with "-"; columns stand two or more
        # blanks apart, and a name may hold one ("C bytes"), written escaped.
        local name
        while IFS= read -r name; do
            [[ ${name,,} == "${cur,,}"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
        done < <("$program" --list-formats 2>/dev/null | awk -F '   *' '/^ -  / { print $2 }')
        ;;
    -i | --input | --name-file)
        [[ - == "$cur"* ]] && COMPREPLY+=(-)
        compopt -o filenames 2>/dev/null
        _quorvale_cli_add_matching "$cur" < <(compgen -f -- "$cur")
        ;;
    -o | --output)
        compopt -o filenames 2>/dev/null
        _quorvale_cli_add_matching "$cur" < <(compgen -f -- "$cur")
        ;;
    --namespace) _quorvale_cli_add_matching "$cur" < <(printf '%s\n' @dns @url @oid @x500) ;;
    --template)
        _quorvale_cli_add_matching "$cur" < <(printf '{%s}\n' guid hex d1 d2 d3 d4 b{0..15} int128 base64 base64url ulid \
            hex:ms b{0..15}:ms base64:ms base64url:ms)
        ;;
    -s | --swap-bytes) _quorvale_cli_add_matching "$cur" < <(printf '%s\n' 0 1) ;;
    esac
}

_quorvale_cli()
{
    local program=${COMP_WORDS[0]}
    command -v "$program" >/dev/null 2>&1 || program=quorvale-cli
    local cword=$COMP_CWORD cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((cword >= 1)) && prev=${COMP_WORDS[cword - 1]}
    COMPREPLY=()

    # A value after "=": bash splits "--format=RE" into "--format", "=", "RE"
    # when "=" is a word break (the default), and keeps it whole otherwise.
    if [[ $cur == = ]]; then
        _quorvale_cli_values "$program" "$prev" ""
        return 0
    fi
    if [[ $prev == = ]] && ((cword >= 2)); then
        _quorvale_cli_values "$program" "${COMP_WORDS[cword - 2]}" "$cur"
        return 0
    fi
    if [[ $cur == -*=* ]]; then
        local option=${cur%%=*}
        _quorvale_cli_values "$program" "$option" "${cur#*=}"
        COMPREPLY=("${COMPREPLY[@]/#/$option=}")
        return 0
    fi

    local short long value options=() value_follows=0
    while read -r short long value; do
        # "-f RE": the word after an option that needs a value is that value.
        [[ $value == required && ($prev == "$short" || $prev == "$long") ]] && value_follows=1
        [[ $short != . ]] && options+=("$short")
        if [[ $long != . ]]; then
            [[ $value == required ]] && options+=("$long=") || options+=("$long")
        fi
    done < <(_quorvale_cli_option_table "$program")

    if ((value_follows)); then
        _quorvale_cli_values "$program" "$prev" "$cur"
        return 0
    fi
    _quorvale_cli_add_matching "$cur" < <(printf '%s\n' "${options[@]}")
    # "--format=" waits for its value.
    [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    return 0
}

complete -F _quorvale_cli quorvale-cli
