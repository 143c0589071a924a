	defb #FF,255
