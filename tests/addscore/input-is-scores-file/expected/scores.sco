[Result "9"]
[Score "NS [Result "9"]"]
