# Chinese runs without spaces: groff may break a line only after its punctuation, and keeps
# the lines ragged rather than stretching the spaces there are.
/^\.TH /a\
.ad l\
.nh
s/\([，、。：；）]\)/\1\\:/g
