"""Building, running and testing Plumtag on Linux."""
