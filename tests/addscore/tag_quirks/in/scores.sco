a

 c 
d
