// Written with the rules.
