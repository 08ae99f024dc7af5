# The help page for "Ourdou", the French name of Urdu: the Urdu page, as the
# two share one catalogue.

BASE = "urdu"
REPLACE = []
