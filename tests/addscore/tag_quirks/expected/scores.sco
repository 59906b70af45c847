d
