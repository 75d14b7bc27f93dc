// Fixture for scripts/check-layers --self-test: a public header named bare.
