[Result "9"]
