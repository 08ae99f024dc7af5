# The help page in Quebec French: the French page with Québec's typography (no
# space before ";"); its menu entries and labels are Quebec's own, since the
# page names them through placeholders.

BASE = "fre"
REPLACE = [("\u00a0;", ";")]
OVERRIDE = {"lang": "fr-CA"}
