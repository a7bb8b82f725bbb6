# fish completion for quorvale-cli. Options come from the program's own
# --help and format keys from its --list-formats, so the completion always
# matches the installed program. After -i/--input, -o/--output and
# --name-file it completes file names, after -f/--format the format keys and
# indexes, after --form the starter forms' names.

function __quorvale_cli_formats
    # Columns stand two or more blanks apart: index, keys, name, sample.
    quorvale-cli --list-formats 2>/dev/null | awk -F '   *' '
        /^ *[0-9]/ {
            sub(/^ +/, ""); $0 = $0
            n = split($2, keys, ",")
            for (i = 1; i <= n; i++) print keys[i] "\t" $3
            print $1 "\t" $3
        }'
end

# The starter forms of --form, with their templates: the lines that begin
# with "-".
function __quorvale_cli_starter_forms
    quorvale-cli --list-formats 2>/dev/null | awk -F '   *' '/^ -  / { print $2 "\t" $3 }'
end

# One line per option from the help's option lines
# ("  -f, --format=FMT|IND  Output format..."): short name, long name (either
# "." when missing), value (required, optional or none) and description.
function __quorvale_cli_option_table
    quorvale-cli --help 2>/dev/null | awk '
        /^  -/ {
            flags = substr($0, 3); text = flags
            sub(/  .*/, "", flags); sub(/^[^ ]*( [^ ]+)*  +/, "", text)
            value = "none"
            if (flags ~ /\[=|=\[/) value = "optional"; else if (flags ~ /=/) value = "required"
            short = "."; long = "."
            n = split(flags, names, ", ")
            for (i = 1; i <= n; i++) {
                name = names[i]; sub(/[=[].*/, "", name)
                if (name ~ /^--/) long = name; else short = name
            }
            print short "\t" long "\t" value "\t" text
        }'
end

complete -c quorvale-cli -f
for line in (__quorvale_cli_option_table)
    set -l fields (string split \t -- $line)
    set -l names
    if test $fields[1] != .
        set -l short (string sub -s 2 -- $fields[1])
        # fish's -s takes one letter; -pf and -sf are old-style options.
        if test (string length -- $short) -eq 1
            set names $names -s $short
        else
            set names $names -o $short
        end
    end
    test $fields[2] != . && set names $names -l (string sub -s 3 -- $fields[2])
    set -l value
    switch $fields[2]
        case --format
            set value -x -a '(__quorvale_cli_formats)'
        case --form
            set value -x -a '(__quorvale_cli_starter_forms)'
        case --input --name-file
            set value -r -F -a -
        case --output
            set value -r -F
        case --namespace
            set value -x -a '@dns @url @oid @x500'
        case '*'
            test $fields[3] = required && set value -x
    end
    complete -c quorvale-cli $names -d $fields[4] $value
end
