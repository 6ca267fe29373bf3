// The calculation engine: driver, climate, building need, plant, indices.
