mapa002  db 4,x,6,2.5,3.5
